/*
 * Gives the catalogue tests their byte and file helpers, two scope guards and the expected text of
 * the default catalogue. The file helpers work in binary mode, so CR LF and code page 1250 bytes
 * pass through unchanged. The guards change state that belongs to the whole process, the current
 * directory and the global C++ locale, and put it back in their destructors, so they must live as
 * long as the code that depends on them.
 */
#pragma once
// Small helpers shared by the catalogue tests.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <string>
#include <vector>

namespace morvik::test {

// The conversion to uint8_t keeps the bit pattern, so '\xE9' becomes 0xE9 even where char is
// signed.
inline std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes as it goes out of scope, so the content can be read back once this returns. A
// failed write is not reported.
inline void writeFile(const std::filesystem::path& p, const std::string& content) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
}

// A fresh folder removed at the end of the test; the current directory is put back too,
// since loading the catalogue moves it.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "morvik-cat-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer; path_
    // then copies the finished name.
    path_ = ::mkdtemp(tmpl.data());
    cwd_ = std::filesystem::current_path();
  }
  // The old directory comes back first, so the folder is not the current one when it is removed.
  // Owner rights are added again in case a test took them away, which would block the removal. The
  // error_code overloads keep a failed step from throwing out of the destructor.
  ~TempDir() {
    std::error_code ec;
    std::filesystem::current_path(cwd_, ec);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
  std::filesystem::path cwd_;
};

// Sets the C++ global locale's decimal separator for the test's lifetime.
class DecimalSeparator {
 public:
  // The new locale takes ownership of the Punct and deletes it with the last locale that uses it.
  // locale::global returns the locale it replaces, which is kept for the destructor.
  explicit DecimalSeparator(char sep)
      : saved_(std::locale::global(std::locale(std::locale::classic(), new Punct(sep)))) {}
  ~DecimalSeparator() { std::locale::global(saved_); }

 private:
  struct Punct : std::numpunct<char> {
    explicit Punct(char sep) : sep_(sep) {}
    char do_decimal_point() const override { return sep_; }
    char sep_;
  };
  std::locale saved_;
};

// The default catalogue, line by line as the product defines it, in code page 1250
// with CR LF line ends.
inline std::string defaultCatalogueText() {
  const char* lines[] = {"[1]",
                         "nev=Vezet\xE9k",
                         "betujel=Vez",
                         "tipus=vezetek",
                         "forgatas=korlatlan",
                         "ikon=",
                         "ketpontos=1",
                         "",
                         "[2]",
                         "nev=Ellen\xE1ll\xE1s",
                         "tipus=ellenallas",
                         "betujel=R",
                         "forgatas=korlatlan",
                         "me=ohm;k ohm;m ohm",
                         "ikon=",
                         "maxhossz=4",
                         "ketpontos=1",
                         "",
                         "[3]",
                         "nev=Kondenz\xE1tor",
                         "betujel=C",
                         "tipus=kondenzator",
                         "forgatas=korlatlan",
                         "me=nF;uF;",
                         "ikon=",
                         "maxhossz=4",
                         "ketpontos=1",
                         "",
                         "[4]",
                         "nev=LED",
                         "tipus=led",
                         "betujel=LED",
                         "forgatas=korlatlan",
                         "ikon=",
                         "maxhossz=4",
                         "ketpontos=1",
                         "",
                         "",
                         "[5]",
                         "nev=NE555",
                         "betujel=IC",
                         "tipus=ic",
                         "labak=8",
                         "szelesseg=3",
                         "forgatas=90"};
  std::string text;
  // The last line gets its CR LF too. The 45 lines come to 496 bytes, 90 of them line ends, and
  // the storage tests check that figure.
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

}  // namespace morvik::test

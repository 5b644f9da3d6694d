#include "app/Autosave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "base/Error.h"
#include "base/WholeFile.h"
#include "board/BoardState.h"
#include "store/ProjectFile.h"
#include "store/pq_store.h"

namespace morvik {

QString Autosave::defaultFolder() {
  const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg + QStringLiteral("/morvik");
  return QDir::homePath() + QStringLiteral("/.local/state/morvik");
}

Autosave::Autosave(const BoardState& state, const QString& folder, QObject* parent)
    : QObject(parent), state_(state), folder_(folder), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  timer_->setInterval(kDelayMs);
  // A failed write is tried again at the next change; nobody is at the keyboard to
  // be told about it now.
  connect(timer_, &QTimer::timeout, this, [this] {
    try {
      writeNow();
    } catch (const Error&) {
    } catch (const std::exception& fault) {
      std::cerr << "morvik: " << internalErrorText(fault.what()) << '\n';
    }
  });
  cleanText_ = projectText(state_.placedComponents());
}

QString Autosave::recoveryPath() const { return folder_ + QStringLiteral("/recovery.mrv"); }
QString Autosave::namePath() const { return folder_ + QStringLiteral("/recovery.name"); }
bool Autosave::pending() const { return timer_->isActive(); }

void Autosave::changed() {
  // A save or an open just made the board clean: nothing is due.
  if (!timer_->isActive() && projectText(state_.placedComponents()) != cleanText_) timer_->start();
}

void Autosave::writeNow() {
  timer_->stop();
  const std::string text = projectText(state_.placedComponents());
  if (text == cleanText_) {
    clean();
    return;
  }
  QDir().mkpath(folder_);
  // The name first: a recovery without its name is still a board, the other way
  // round nothing.
  writeFileWhole(QFile::encodeName(namePath()).toStdString(), state_.filename);
  writeFileWhole(QFile::encodeName(recoveryPath()).toStdString(), text);
}

void Autosave::clean() {
  timer_->stop();
  cleanText_ = projectText(state_.placedComponents());
  QFile::remove(recoveryPath());
  QFile::remove(namePath());
}

std::optional<Autosave::Recovery> Autosave::left() const {
  if (!QFileInfo(recoveryPath()).isFile()) return std::nullopt;
  Recovery r;
  r.records = readProject(QFile::encodeName(recoveryPath()).toStdString());
  r.written = QFileInfo(recoveryPath()).lastModified();
  QFile name(namePath());
  if (name.open(QIODevice::ReadOnly)) r.filename = name.readAll().toStdString();
  return r;
}

}  // namespace morvik

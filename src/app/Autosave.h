#pragma once
// Never losing work: at most a delay (a minute) after the board changed, it is
// written to a recovery file in the user's state folder, through the same safe
// writer as projects and never over the user's own file, with the name of the
// project it belongs to beside it. A clean save, "Új", opening a project or closing
// the editor removes it; what a killed editor left is offered at the next start.

#include <QDateTime>
#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "board/Talkatresz.h"

class QTimer;

namespace morvik {

class BoardState;

class Autosave : public QObject {
 public:
  static constexpr int kDelayMs = 60'000;

  // $XDG_STATE_HOME/morvik, or ~/.local/state/morvik when that is unset or relative.
  static QString defaultFolder();

  Autosave(const BoardState& state, const QString& folder, QObject* parent = nullptr);

  // The board may have changed: it is written within the delay, unless it is back
  // as it was at the last clean point by then.
  void changed();
  // What the timer does: the board written, or the recovery removed when the board is
  // as the last clean point left it. Throws FileError when it cannot be written.
  void writeNow();
  // The board as it stands is safe (saved, opened, new, or the editor closing): the
  // recovery goes.
  void clean();

  struct Recovery {
    std::vector<Talkatresz> records;
    std::string filename;  // the project it belonged to; empty for an unnamed board
    QDateTime written;
  };
  // What an editor that did not end cleanly left, if anything. Throws as opening a
  // project does when the file cannot be read.
  std::optional<Recovery> left() const;

  QString recoveryPath() const;
  bool pending() const;  // a write is due

 private:
  QString namePath() const;

  const BoardState& state_;
  QString folder_;
  QTimer* timer_;
  std::string cleanText_;  // the project text at the last clean point
};

}  // namespace morvik

/*
 * Fills two lists from a netlist check and reports what the user does in them. show() rebuilds
 * both with filling_ set, so the handlers connected in the constructor emit nothing for the
 * program's own changes. holesOfLine_ runs parallel to the rows of differences, which lets a row
 * number find its holes.
 */
#include "app/CheckPage.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/UiText.h"
#include "base/Cp1250.h"
#include "render/QtText.h"

namespace morvik {

CheckPage::CheckPage(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  problem = new QLabel(this);
  problem->setWordWrap(true);
  problem->hide();
  column->addWidget(problem);
  differences = new QListWidget(this);
  column->addWidget(differences, 3);
  offBoardLabel = new QLabel(ui("check.offBoardLabel"), this);
  column->addWidget(offBoardLabel);
  offBoardParts = new QListWidget(this);
  column->addWidget(offBoardParts, 1);
  caption_ = ui("page.check");

  connect(differences, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1, sent when nothing is current, gives no holes. This runs while filling too, so
    // chosenHoles_ follows the rebuilt list and only the signal is held back.
    chosenHoles_ = row >= 0 && static_cast<size_t>(row) < holesOfLine_.size() ? holesOfLine_[static_cast<size_t>(row)]
                                                                              : std::vector<TPoint>{};
    if (!filling_) emit chosenChanged();
  });
  connect(offBoardParts, &QListWidget::itemChanged, this, [this] {
    if (filling_) return;
    std::vector<std::string> marked;
    // One changed box gathers every checked part again, so the receiver gets the full set and not
    // just the change.
    for (int k = 0; k < offBoardParts->count(); ++k)
      if (offBoardParts->item(k)->checkState() == Qt::Checked)
        marked.push_back(toCp1250(offBoardParts->item(k)->text()));
    emit offBoardChanged(marked);
  });
}

void CheckPage::retranslate() { offBoardLabel->setText(ui("check.offBoardLabel")); }

void CheckPage::show(const Netlist* netlist, const std::vector<std::string>& offBoard, const NetlistCheck& check,
                     const QString& problemText) {
  filling_ = true;
  problem->setText(problemText);
  problem->setVisible(!problemText.isEmpty());
  // Copied before clear(), which deletes the items.
  const QString chosenLine = differences->currentItem() ? differences->currentItem()->text() : QString();
  differences->clear();
  holesOfLine_.clear();
  if (!netlist) {
    differences->addItem(ui("check.noNetlist"));
    // The message line gets an empty entry, keeping rows and holesOfLine_ in step.
    holesOfLine_.emplace_back();
    caption_ = ui("page.check");
  } else if (check.differences.empty()) {
    differences->addItem(ui("check.noDifference"));
    holesOfLine_.emplace_back();
    caption_ = ui("page.checkCount", 0);
  } else {
    for (const Difference& d : check.differences) {
      differences->addItem(QString::fromStdString(text(d.lineMessage())));
      holesOfLine_.push_back(d.holes);
    }
    caption_ = ui("page.checkCount", check.differences.size());
  }
  // The same difference stays chosen while it is still there.
  const QList<QListWidgetItem*> again = differences->findItems(chosenLine, Qt::MatchExactly);
  // Row -1 chooses nothing; of several lines with the same text the first is taken.
  differences->setCurrentRow(chosenLine.isEmpty() || again.isEmpty() ? -1 : differences->row(again.front()));
  // If the row was already -1, setCurrentRow sends no change, so the old holes are dropped here.
  if (differences->currentRow() < 0) chosenHoles_.clear();

  offBoardParts->clear();
  if (netlist) {
    for (const NetlistPart& p : netlist->parts) {
      // Giving the list as parent adds the item at once, so setCheckState below fires itemChanged,
      // which filling_ keeps from counting as a user's mark.
      auto* item = new QListWidgetItem(fromCp1250(p.designator), offBoardParts);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      bool off = false;
      for (const std::string& d : offBoard) off = off || sameTextCp1250(d, p.designator);
      item->setCheckState(off ? Qt::Checked : Qt::Unchecked);
    }
  }
  offBoardLabel->setVisible(netlist != nullptr);
  offBoardParts->setVisible(netlist != nullptr);
  filling_ = false;
}

}  // namespace morvik

#pragma once

#include "kit/forms/TFormSablon_08.h"

namespace kit::data {
class Connection;
}

namespace masterdata {

// The occupation picker (FEOR-08), caption "FEOR számok": groups, subgroups and occupations
// as a tree; only an occupation (a four-character code) can be chosen. After exec() the caller
// reads cancelled() (inherited) and, when not cancelled, chosenValue(): "<code> <name>".
// lastChoice() keeps the last occupation chosen between uses.
class TFormFeor : public kit::forms::TFormSablon_08 {
  Q_OBJECT
 public:
  explicit TFormFeor(kit::data::Connection& connection, QWidget* parent = nullptr);

  // Builds the tree from fixdata_feor (done at creation).
  void buildTree();
  // "Keresés": selects the first node containing the text (exact case); clears the selection
  // when none does. False when none does.
  bool find(const QString& text);

  // The text of the last occupation chosen ("1111 Országgyűlési képviselő"); empty before
  // the first choice.
  const QString& lastChoice() const { return lastChoice_; }
  // The code of a chosen text: the part before its first blank ("1111").
  static QString codeOf(const QString& choice) { return choice.section(QLatin1Char(' '), 0, 0); }
  // The name of a chosen text: the part after the blank that follows the code.
  static QString nameOf(const QString& choice) { return choice.section(QLatin1Char(' '), 1); }

 protected:
  bool isSelectable(const QTreeWidgetItem* node) const override;

 private:
  kit::data::Connection& connection_;
  QString lastChoice_;
};

}  // namespace masterdata

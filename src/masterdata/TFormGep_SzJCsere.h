#pragma once

#include <QDialog>
#include <functional>

#include "LegalReferences.h"
#include "kit/report/PreparedDocument.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace core {
class TDM;
}
namespace kit::forms {
class ListPanel;
}
namespace kit::data {
class Dataset;
}

namespace masterdata {

// "Szabvány - Jogszabály csere": a standard or an act cited by the inspection templates and
// protocols replaced by another in all their points at once. On the left the citations the
// points use (of the kind chosen by the two buttons on top), on the right the catalogue of that
// kind; the replacement is taken over from the catalogue (or typed), and "Csere indítása"
// writes it into the template points, the protocol points or both, and shows how many points
// cite it afterwards. Listing the cited items may take minutes on a large database, so the
// window asks first how thoroughly to search (the query panel).
class TFormGep_SzJCsere : public QDialog {
  Q_OBJECT
 public:
  explicit TFormGep_SzJCsere(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormGep_SzJCsere() override;

  // --- The kind of citation listed
  QPushButton* ButtonJogszabaly = nullptr;  // "Jogszabály"
  QPushButton* ButtonSzabvany = nullptr;    // "Szabvány"
  CitationKind kind() const { return kind_; }
  // As the kind buttons do: sets the kind and lists its cited items.
  void chooseKind(CitationKind kind);

  // --- The cited items (left)
  QLabel* LabelCitedTitle = nullptr;  // "Alkalmazott szabványok" / "Alkalmazott jogszabályok"
  QLabel* LabelCitedCount = nullptr;
  QLineEdit* EditOldNumber = nullptr;      // "Szám:" (read-only, jogszabszam)
  QLineEdit* EditOldPoint = nullptr;       // "Pont:" (read-only, jogszabpont)
  QPlainTextEdit* MemoOldTitle = nullptr;  // "Szöveg:" (read-only, jogszabszov)
  QPushButton* ButtonRefresh = nullptr;    // "Frissítés"
  QPushButton* ButtonPrintList = nullptr;  // "Lista nyomtatása"
  kit::forms::ListPanel& citedItems() const { return *cited_; }

  // --- The catalogue (right)
  QLabel* LabelCatalogueTitle = nullptr;  // "Adatbázisban lévő szabványok" / "... jogszabályok"
  QLabel* LabelCatalogueCount = nullptr;
  // The catalogue of the kind shown.
  kit::forms::ListPanel& catalogue() const;
  kit::forms::ListPanel& catalogue(CitationKind kind) const;
  QPushButton* ButtonTake = nullptr;   // "Átvétel"
  QPushButton* ButtonClear = nullptr;  // "Törlés"
  QLineEdit* EditNewNumber = nullptr;  // "Új szám:"
  QLineEdit* EditNewTitle = nullptr;   // "Új szöveg:"
  QLineEdit* EditNewPoint = nullptr;   // "Új pont:"
  // "Átvétel": the catalogue row's number and title as the replacement, the new point emptied.
  void takeOver();
  // "Törlés": the new number and the new point emptied.
  void clearReplacement();

  // --- Replacing
  QPushButton* ButtonNewQuery = nullptr;  // "Új lekérdezés indítása"
  QPushButton* ButtonReplace = nullptr;   // "Csere indítása"
  QCheckBox* CheckTemplates = nullptr;    // "Mintajegyzőkönyvekben"
  QCheckBox* CheckProtocols = nullptr;    // "Vizsgálati jegyzőkönyvekben"
  QLabel* LabelTemplatesCount = nullptr;  // points of the templates citing the replacement
  QLabel* LabelProtocolsCount = nullptr;  // points of the protocols citing it
  // "Csere indítása": false when nothing was replaced.
  bool replace();
  static QString missingNumberMessage() {
    return QStringLiteral("Nincs megadva az új szabvány vagy jogszabály száma!");
  }

  // --- The query panel, shown first and by "Új lekérdezés indítása"
  QFrame* PanelQuery = nullptr;  // "Figyelmeztetés a felhasználónak"
  QRadioButton* RadioQuick = nullptr;
  QRadioButton* RadioSlow = nullptr;
  QCheckBox* CheckNotInForce = nullptr;  // "Már nem hatályos elemekre szűrés"
  QCheckBox* CheckEnglish = nullptr;     // "Angol nyelvű elemekre szűrés"
  QPushButton* ButtonYes = nullptr;      // "Igen"
  QPushButton* ButtonNo = nullptr;       // "Nem"
  void showQueryPanel();
  // "Igen": hides the panel and lists the cited items.
  void startQuery();
  // The query the panel and the kind give now.
  CitedItemsFilter filter() const;
  // Runs the cited-items query of the filter last started again ("Frissítés").
  void refreshCitedItems();

  // --- Printing ("Lista nyomtatása", F5): false when nothing was printed.
  bool printList();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  QWidget* buildKindBar();
  QWidget* buildCitedSide();
  QWidget* buildCatalogueSide();
  QWidget* buildBottomBar();
  void buildQueryPanel();
  void runCitedItems();
  void showKind();
  void followCitedItem();
  void placeQueryPanel();
  kit::forms::ListPanel* listOfFocus() const;

  core::TDM& dm_;
  CitationKind kind_ = CitationKind::Standard;
  CitedItemsFilter lastFilter_;
  QWidget* content_ = nullptr;
  QWidget* bottomBar_ = nullptr;  // the command bar under the content, the window's full width
  QFrame* markJogszabaly_ = nullptr;
  QFrame* markSzabvany_ = nullptr;
  kit::forms::ListPanel* cited_ = nullptr;
  kit::forms::ListPanel* standards_ = nullptr;
  kit::forms::ListPanel* legislation_ = nullptr;
  QStackedWidget* catalogues_ = nullptr;
};

}  // namespace masterdata

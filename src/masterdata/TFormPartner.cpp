/*
 * A maintenance dialog for partners and the sites and contacts that belong to each of them.
 * build() creates three ListPanels over their own datasets: a paged partner list above a
 * PageSwitcher, whose pages hold the partner's fields, its notes, the sites, their notes and the
 * contacts. Dataset events tie the lists together. followPartner reopens sites and contacts for
 * the selected partner, new rows get that partner's key, and the first site row is guarded as the
 * seat. Every save, delete or cancel ends in refreshAll, which rereads all three lists and returns
 * to the rows that were current. Floating panels handle a site's training date, the due-task check
 * with its progress bar, and the print choices behind F5–F7.
 */
#include "TFormPartner.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "PartnerDocuments.h"
#include "PartnerRules.h"
#include "TFormTeaor.h"
#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/forms/FramedPanel.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/PrintChoices.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBDateEdit.h"
#include "kit/widgets/DBGrid.h"
#include "session/DocumentContext.h"
#include "session/TFormCsere.h"

namespace masterdata {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using C = ListPanel::Command;
using Kind = FieldSpec::Kind;
using Part = FieldSpec::AddressPart;

namespace {

// Shared by the telephone, mobile and fax fields of partners and sites. Contact phone fields get
// no mask.
const QString phoneMask = QStringLiteral("(99)999-99-99");
// The company doctor's address is told apart from the row's own by its names.
const QString doctor = QStringLiteral("Üzemorvos");
// The surrounding spaces are part of the group caption. It groups only the KÜJ and KTJ fields of
// the partner.
const QString kWasteGroup = QStringLiteral(" Hulladék kezeléshez kapcsolodó adatok ");

// Only the name and the three parts of the partner's own address are required. The doctor's
// address parts are optional and carry addressOf so they pair with each other rather than with
// isz/telepules/cim. The "..." button on teaor is the one build() connects to pickActivity.
std::vector<FieldSpec> partnerFields() {
  return {
      {.caption = "Partner neve:", .column = "nev", .kind = Kind::Name, .required = true},
      {.caption = "Címe:", .column = "isz", .required = true, .width = 60, .address = Part::PostalCode},
      {.caption = "", .column = "telepules", .required = true, .address = Part::Town},
      {.caption = "", .column = "cim", .required = true, .address = Part::Street},
      {.caption = "E-mail:", .column = "email"},
      {.caption = "Telefon (xx)xxx-xx-xx:", .column = "telefon", .mask = phoneMask, .width = 130},
      {.caption = "Mobil (xx)xxx-xx-xx:", .column = "mobil", .mask = phoneMask, .width = 130},
      {.caption = "Fax (xx)xxx-xx-xx:", .column = "fax", .mask = phoneMask, .width = 130},
      {.caption = "KSH szám:", .column = "ksh", .mask = "99999999-9999-999-99", .width = 180},
      {.caption = "Fő TEAOR:", .column = "teaor", .width = 60, .buttonCaption = "..."},
      {.caption = "Vezető:", .column = "vezeto", .kind = Kind::Name},
      {.caption = "Vezető megszólítása:", .column = "vezetomegsz"},
      {.caption = "Besorolás:",
       .column = "besorolas",
       .kind = Kind::ComboText,
       .items = legalForms(),
       .editable = true},
      {.caption = "Létszám kategória [3]:",
       .column = "letszamkategoria",
       .kind = Kind::ComboIndex,
       .items = headCountCategories()},
      {.caption = "Üzemorvos neve:", .column = "orvos_nev", .kind = Kind::Name},
      {.caption = "Címe:",
       .column = "orvos_isz",
       .width = 60,
       .address = Part::PostalCode,
       .addressOf = doctor},
      {.caption = "", .column = "orvos_telepules", .address = Part::Town, .addressOf = doctor},
      {.caption = "", .column = "orvos_cim", .address = Part::Street, .addressOf = doctor},
      {.caption = "Pecsét:", .column = "orvos_pecsetszam", .width = 140},
      {.caption = "Adószám:", .column = "adoszam", .mask = "99999999-9-99", .width = 130},
      {.caption = "Közösségi adószám:", .column = "adoszkozos", .width = 130},
      {.caption = "Adóazonosító jel:", .column = "adoazonjel", .width = 130},
      {.caption = "Partner tevékenyége:", .column = "tevekenyseg"},
      {.caption = " Felvétel dátuma:", .column = "nyilvantartas_datum", .kind = Kind::Date},
      {.caption = "KÜJ:", .column = "kuj", .width = 130, .group = kWasteGroup},
      {.caption = "KTJ:", .column = "ktj", .width = 130, .group = kWasteGroup},
      {.caption = "Szerződéses partner", .column = "szerzodeses", .kind = Kind::Check},
      {.caption = "TB kifizető hely", .column = "tb_kifizeto", .kind = Kind::Check},
  };
}

// The training date is read-only here and has a "Módosítás" button, so it can only change through
// PanelOktatas, which openTrainingPanel shows.
std::vector<FieldSpec> siteFields() {
  return {
      {.caption = "Név:", .column = "nev", .kind = Kind::Name, .required = true},
      {.caption = "Cím:", .column = "isz", .required = true, .width = 60, .address = Part::PostalCode},
      {.caption = "", .column = "telepules", .required = true, .address = Part::Town},
      {.caption = "", .column = "cim", .required = true, .address = Part::Street},
      {.caption = "Tel.:", .column = "telefon", .mask = phoneMask, .width = 130},
      {.caption = "Fax:", .column = "fax", .mask = phoneMask, .width = 130},
      {.caption = "KTJ:", .column = "ktj", .width = 130},
      {.caption = "Kapcsolattartó:", .column = "kapcsolat", .kind = Kind::Name},
      {.caption = "Ellenőrzés kikapcs.", .column = "ellenorzes", .kind = Kind::Check},
      {.caption = "Üzemorvos:", .column = "orvos_nev", .kind = Kind::Name},
      {.caption = "Címe:",
       .column = "orvos_isz",
       .width = 60,
       .address = Part::PostalCode,
       .addressOf = doctor},
      {.caption = "", .column = "orvos_telepules", .address = Part::Town, .addressOf = doctor},
      {.caption = "", .column = "orvos_cim", .address = Part::Street, .addressOf = doctor},
      {.caption = "Pecsét:", .column = "orvos_pecsetszam", .width = 140},
      {.caption = "Létszám kat.:",
       .column = "letszamkategoria",
       .kind = Kind::ComboIndex,
       .items = headCountCategories()},
      {.caption = "Helyi TEAOR:", .column = "teaor", .width = 60, .buttonCaption = "..."},
      {.caption = "Munkv. okt.:",
       .column = "datum_moktdat",
       .kind = Kind::Date,
       .readOnly = true,
       .buttonCaption = "Módosítás"},
  };
}

// Unlike partners and sites, a contact needs only a name. Its address parts are optional and its
// phone fields have no mask.
std::vector<FieldSpec> contactFields() {
  return {
      {.caption = "Név:", .column = "nev", .kind = Kind::Name, .required = true},
      {.caption = "Cím:", .column = "isz", .width = 60, .address = Part::PostalCode},
      {.caption = "", .column = "telepules", .address = Part::Town},
      {.caption = "", .column = "cim", .address = Part::Street},
      {.caption = "Tel.:", .column = "telefon"},
      {.caption = "E-mail:", .column = "email"},
      {.caption = "Fax:", .column = "fax"},
      {.caption = "Beosztás:", .column = "beosztas"},
      {.caption = "Megjegyzés:", .column = "megjegyzes", .kind = Kind::Memo},
      {.caption = "Kockázatértékelésnél felelős", .column = "kfelelos", .kind = Kind::Check},
  };
}

// The command bar of the sites and of the contacts.
std::vector<ListPanel::Button> detailButtons() {
  // A new vector is built on each call, so sites and contacts each get their own copy. It has no
  // Print or Other command, so printing and the due check exist only on the partner list.
  return {{C::Delete, "Törlés", "ButtonDelete"},
          {C::New, "Új Telep", "ButtonNew"},
          {C::Post, "Rögzítés", "ButtonPost"},
          {C::Cancel, "Mégsem", "ButtonCancel"},
          {C::Refresh, "Tábla frissítése", "ButtonRefresh"}};
}

}  // namespace

// dm_ is held by reference, so the data module must outlive the dialog. The whole widget tree is
// built here, before the first show.
TFormPartner::TFormPartner(core::TDM& dm, QWidget* parent)
    : MultiListDialog(parent,
                      {"TFormPartner", QStringLiteral("Partnerek felvétele"), {900, 640}, {1040, 760}}),
      dm_(dm) {
  build();
}

TFormPartner::~TFormPartner() = default;

// The order matters: partners_ must exist before its PanelAlap is moved onto the first page, and
// PageControl must exist before the sites and contacts are added as pages and before mayChange is
// set.
void TFormPartner::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  // Holds the partner list's navigator buttons. It is added to the layout last, so the command bar
  // sits under the pages rather than under the list.
  auto* bar = new QWidget(this);

  // Only the partner list is paged. The "ButtonCheck" object name given here is what the findChild
  // lookup further down relies on.
  partners_ = new ListPanel(
      partnerList(dm_.ZConnection),
      {{"nev", "Partner neve", 420}, {"check_kockazat", "Kockázat", 130}, {"check_baleset", "Baleset", 0}},
      partnerFields(), "nev",
      {.paged = true,
       .buttons = {{C::New, "Új tétel <Insert>", "ButtonNew"},
                   {C::Post, "Rögzítés <F2>", "ButtonPost"},
                   {C::Delete, "Törlés <Delete>", "ButtonDelete"},
                   {C::Cancel, "Mégsem <Esc>", "ButtonCancel"},
                   {C::Print, "Nyomtatás <F5>", "ButtonPrint"},
                   {C::Other, "Feladatok ellenőrzése", "ButtonCheck"},
                   {C::Refresh, "Tábla frissítése", "ButtonRefresh"}},
       .fieldColumns = 2},
      bar, this);
  partners_->setObjectName(QStringLiteral("PanelPartner"));
  partners_->DBGrid->setObjectName(QStringLiteral("DBGridPartner"));
  partners_->DBGrid->setAccessibleName(windowTitle());
  session::paintContractedPartners(*partners_->DBGrid);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(0, 0, 0, 0);
  barLayout->addWidget(partners_->DBNavPanel);
  // With stretch 2 against the pages' 3, the list gets two fifths of any extra height.
  layout->addWidget(partners_, 2);

  PageControl = new kit::forms::PageSwitcher(this);
  layout->addWidget(PageControl, 3);
  // The partner's fields live on the first page, below the list.
  partners_->contentLayout()->removeWidget(partners_->PanelAlap);
  PageControl->addPage(QStringLiteral("Partner adatai <F9>"), partners_->PanelAlap);
  auto* partnerNotes = new kit::forms::EditPanel(
      partners_->query(), {{.caption = "Feljegyzések:", .column = "feljegyzes", .kind = Kind::Memo}}, this);
  PageControl->addPage(QStringLiteral("Feljegyzések <F9>"), partnerNotes);

  sites_ = new ListPanel(
      siteList(dm_.ZConnection), {{"nev", "Telephely neve", 420}, {"letszamkategoria", "Létszám kat.", 0}},
      siteFields(), "nev", {.paged = false, .buttons = detailButtons(), .fieldColumns = 2}, nullptr, this);
  sites_->setObjectName(QStringLiteral("PanelTelephely"));
  sites_->DBGrid->setObjectName(QStringLiteral("DBGridTelephely"));
  PageControl->addPage(QStringLiteral("Telephely adatai <F9>"), sites_);
  auto* siteNotes = new kit::forms::EditPanel(
      sites_->query(), {{.caption = "Feljegyzések:", .column = "feljegyzes", .kind = Kind::Memo}}, this);
  PageControl->addPage(QStringLiteral("Telephelyhez feljegyzések <F9>"), siteNotes);

  contacts_ = new ListPanel(contactList(dm_.ZConnection), {{"nev", "Név", 300}, {"beosztas", "Beosztás", 0}},
                            contactFields(), "nev",
                            {.paged = false, .buttons = detailButtons(), .fieldColumns = 2}, nullptr, this);
  contacts_->setObjectName(QStringLiteral("PanelKapcsolat"));
  contacts_->DBGrid->setObjectName(QStringLiteral("DBGridKapcsolat"));
  PageControl->addPage(QStringLiteral("Partner kapcsolatai <F9>"), contacts_);
  layout->addWidget(bar);

  Dataset& p = partners_->query();
  Dataset& s = sites_->query();
  Dataset& k = contacts_->query();
  // All three lists pair their own postal code and town. Only partners and sites have doctor
  // fields, so only they get the second pair.
  for (Dataset* d : {&p, &s, &k})
    dm_.pairPostalCodeAndTown(*d, QStringLiteral("isz"), QStringLiteral("telepules"));
  dm_.pairPostalCodeAndTown(p, QStringLiteral("orvos_isz"), QStringLiteral("orvos_telepules"));
  dm_.pairPostalCodeAndTown(s, QStringLiteral("orvos_isz"), QStringLiteral("orvos_telepules"));

  // One row in editing at a time across the three lists.
  setLists({partners_, sites_, contacts_});
  // Throwing Abort cancels the edit of the seat from the site page. seatBypass_ lifts this only
  // while the training panel is open, so the seat's training date can still be changed.
  s.beforeEdit.add([this](Dataset&) {
    if (isSeat() && !seatBypass_) {
      kit::ui::warn(QStringLiteral("A székhely csak a Partnernál módosítható!"));
      throw kit::data::Abort();
    }
  });

  // The sites and contacts follow the selected partner.
  p.afterScroll.add([this](Dataset&) { followPartner(); });
  p.afterOpen.add([this](Dataset&) { followPartner(); });
  // A new site row takes the current partner's partner_kod in telephely_pkod, which ties it to the
  // partner that followPartner filters on.
  s.onNewRecord.add([this](Dataset& site) {
    site.setValue(QStringLiteral("telephely_pkod"), partners_->query().value(QStringLiteral("partner_kod")));
  });
  k.onNewRecord.add([this](Dataset& contact) {
    contact.setValue(QStringLiteral("partner_kapcsolat_pkod"),
                     partners_->query().value(QStringLiteral("partner_kod")));
  });

  // Saving a partner keeps its seat equal to it: both are saved, or neither.
  partners_->postRow = [this](Dataset& d) {
    // The timestamp is taken once per save and passed to savePartner together with the connection.
    savePartner(dm_.ZConnection, d, core::stampNow(dm_));
  };
  partners_->afterChange = [this] { refreshAll(); };
  sites_->afterChange = [this] { refreshAll(); };
  contacts_->afterChange = [this] { refreshAll(); };
  // A cancel also refreshes all three lists, so rows shown after a cancelled edit come back from
  // the database.
  for (ListPanel* list : {partners_, sites_, contacts_}) list->afterCancel = [this] { refreshAll(); };

  // The seat goes only with its partner; a partner goes only without machines.
  sites_->mayRemove = [this](Dataset&) {
    // Deleting the first site row is refused. Any other site may be removed.
    if (!isSeat()) return true;
    kit::ui::warn(QStringLiteral("A székhely csak a Partnernál törölhető!"));
    return false;
  };
  partners_->mayRemove = [this](Dataset& d) {
    // The check runs before the delete. removeRow checks again through removePartner and aborts
    // with the same warning if it returns false.
    const bool machines = partnerHasMachines(dm_.ZConnection, d.value(QStringLiteral("partner_kod")));
    if (machines) kit::ui::warn(QStringLiteral("Tartoznak még gépek a partnerhez!"));
    return !machines;
  };
  partners_->removeRow = [this](Dataset& d) {
    if (!removePartner(dm_.ZConnection, d.value(QStringLiteral("partner_kod")))) {
      kit::ui::warn(QStringLiteral("Tartoznak még gépek a partnerhez!"));
      throw kit::data::Abort();
    }
    // The list is read again by the refresh after the delete.
  };

  // Commands of the window's own.
  ButtonCheck = partners_->DBNavPanel->findChild<QPushButton*>(QStringLiteral("ButtonCheck"));
  connect(ButtonCheck, &QPushButton::clicked, this, [this] { runDueCheck(); });
  // The due check is unavailable while a partner row is being edited or inserted.
  connect(&p, &Dataset::stateChanged, this,
          [this] { ButtonCheck->setEnabled(!partners_->query().isEditing()); });
  partners_->onPrint = [this] { openPrintPanel(); };
  connect(partners_->PanelAlap->button(QStringLiteral("teaor")), &QPushButton::clicked, this,
          [this] { pickActivity(*partners_); });
  connect(sites_->PanelAlap->button(QStringLiteral("teaor")), &QPushButton::clicked, this,
          [this] { pickActivity(*sites_); });
  connect(sites_->PanelAlap->button(QStringLiteral("datum_moktdat")), &QPushButton::clicked, this,
          [this] { openTrainingPanel(); });
  // Rows can be activated only when no row is already being edited and the list is not empty.
  connect(partners_->DBGrid, &kit::ui::DBGrid::rowActivated, this, [this] {
    // Enter or a double click edits the partner on its first page.
    if (partners_->refuseIfEditing() || partners_->query().isEmpty()) return;
    // If edit() fails, runCommand returns false and focus is left where it was.
    if (!kit::ui::runCommand([&] { partners_->query().edit(); })) return;
    partners_->PanelAlap->firstControl()->setFocus();
  });
  // A partner being edited or added is shown on its first page, unless the edit began in its
  // notes (typing goes on there).
  connect(&p, &Dataset::stateChanged, this, [this] {
    const int page = PageControl->currentPage();
    // Editing that starts on the site or contact pages pulls the view back to the partner's
    // fields. Editing that starts on the notes page stays there.
    if (partners_->query().isEditing() && page != PartnerData && page != PartnerNotes) {
      PageControl->setCurrentPage(PartnerData);
      partners_->PanelAlap->firstControl()->setFocus();
    }
  });

  // The pop-up sort menu of the partner list.
  PopupSort = new QMenu(partners_->DBGrid);
  PopupSort->setObjectName(QStringLiteral("PopupSort"));
  PopupSort->addAction(QStringLiteral("Név szerinti rendezés"), this, [this] { sortBy(Order::ByName); });
  PopupSort->addAction(QStringLiteral("Szerződés szerinti rendezés"), this,
                       [this] { sortBy(Order::Contracted); });
  PopupSort->addAction(QStringLiteral("Sorszám szerinti rendezés"), this,
                       [this] { sortBy(Order::ByNumber); });
  partners_->DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(partners_->DBGrid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupSort->popup(partners_->DBGrid->viewport()->mapToGlobal(at)); });

  // The training-date panel of a site.
  QVBoxLayout* panel = nullptr;
  // framedPanel returns the frame and hands back its inner layout through panel. The same variable
  // is reused for PanelCheck below.
  PanelOktatas = kit::forms::framedPanel(this, "PanelOktatas",
                                         QStringLiteral("Munkavédelmi oktatás időpontja:"), &panel);
  // Bound to the site dataset, so typing a date here puts the current site row into editing, which
  // saveTraining then posts.
  auto* date = new kit::ui::DBDateEdit(s, QStringLiteral("datum_moktdat"), PanelOktatas);
  date->setObjectName(QStringLiteral("EditOktatas"));
  date->setAccessibleName(QStringLiteral("Munkavédelmi oktatás időpontja"));
  panel->addWidget(date);
  auto* trainingButtons = new QHBoxLayout;
  auto* saveTrainingButton = new QPushButton(QStringLiteral("Rögzítés"), PanelOktatas);
  auto* cancelTrainingButton = new QPushButton(QStringLiteral("Mégsem"), PanelOktatas);
  saveTrainingButton->setObjectName(QStringLiteral("ButtonOktatasPost"));
  cancelTrainingButton->setObjectName(QStringLiteral("ButtonOktatasCancel"));
  trainingButtons->addWidget(saveTrainingButton);
  trainingButtons->addWidget(cancelTrainingButton);
  panel->addLayout(trainingButtons);
  connect(saveTrainingButton, &QPushButton::clicked, this, [this] { saveTraining(); });
  connect(cancelTrainingButton, &QPushButton::clicked, this, [this] { cancelTraining(); });

  // The due-check panel.
  PanelCheck =
      kit::forms::framedPanel(this, "PanelCheck", QStringLiteral("Elvégzendő feladatok ellenőrzése"), &panel);
  panel->addWidget(new QLabel(QStringLiteral("Kockázat értékelés:"), PanelCheck));
  ProgressCheck = new QProgressBar(PanelCheck);
  ProgressCheck->setAccessibleName(QStringLiteral("Kockázat értékelés"));
  panel->addWidget(ProgressCheck);

  // The print panel.
  using kit::forms::PrintChoice;
  // Each choice has a caption, a shortcut key and a print callback. The GDPR letter has key 0 and
  // therefore no function-key shortcut.
  PanelPrint = new kit::forms::PrintChoicePanel(
      this, {},
      {PrintChoice{QStringLiteral("Partner adatainak nyomtatása <F5>"), Qt::Key_F5,
                   [this] { return print(PartnerPrint::PartnerData); }},
       PrintChoice{QStringLiteral("Partnerek listájának nyomtatása <F6>"), Qt::Key_F6,
                   [this] { return print(PartnerPrint::PartnerList); }},
       PrintChoice{QStringLiteral("Adott hónapban következő munkavé-\ndelmi oktatás nyomtatása <F7>"),
                   Qt::Key_F7,
                   [this] { return print(PartnerPrint::TrainingDue); },
                   {},
                   QStringLiteral("Adott hónapban következő munkavédelmi oktatás nyomtatása <F7>")},
       PrintChoice{QStringLiteral("GDPR partnereknek"), 0, [this] { return print(PartnerPrint::Gdpr); }}});
  // The indexes follow the order of the choices above: 0 partner data, 1 partner list, 2 training
  // due, 3 GDPR.
  RadioPartnerData = PanelPrint->choiceButton(0);
  RadioPartnerList = PanelPrint->choiceButton(1);
  RadioTraining = PanelPrint->choiceButton(2);
  RadioGdpr = PanelPrint->choiceButton(3);
  CheckAllPartners = new QCheckBox(QStringLiteral("Minden partner szerepeljen"), PanelPrint);
  CheckContractedOnly = new QCheckBox(QStringLiteral("Csak szerződéses partnerek"), PanelPrint);
  PanelPrint->addOption(CheckAllPartners);
  PanelPrint->addOption(CheckContractedOnly);

  // After every page switch, focus moves to the grid of the list that page belongs to.
  connect(PageControl, &kit::forms::PageSwitcher::pageChanged, this,
          [this] { activeList().DBGrid->setFocus(); });
  // The pages beyond the first need a partner; a site or contact being edited keeps its page.
  PageControl->mayChange = [this](int page) {
    // No page except the partner's fields can be opened without a partner. Leaving a site or
    // contact page is refused while its row is being edited. Leaving a partner page is always
    // allowed, since the partner's fields stay reachable.
    if (page != PartnerData && partners_->query().isEmpty()) return false;
    return &activeList() == partners_ || !activeList().refuseIfEditing();
  };
  PageControl->switchWithF9(this);
}

// ---------------------------------------------------------------- lists

bool TFormPartner::isSeat() const {
  // The first row of the site list counts as the seat. A row being inserted never does. For
  // example, inserting a new site while row 0 is current gives Insert state and therefore false.
  const Dataset& s = sites_->query();
  return s.state() != Dataset::State::Insert && s.currentRow() == 0 && !s.isEmpty();
}

ListPanel& TFormPartner::activeList() const {
  // The page names here must match the order in which build() added the pages. Both notes pages
  // map to the list whose notes they show.
  switch (PageControl->currentPage()) {
    case SiteData:
    case SiteNotes: return *sites_;
    case Contacts: return *contacts_;
    default: return *partners_;
  }
}

void TFormPartner::followPartner(bool reload) {
  Dataset& p = partners_->query();
  // An empty partner list gives a null key, so the detail lists reopen with no partner and come
  // back empty.
  const QVariant key = p.isEmpty() ? QVariant() : p.value(QStringLiteral("partner_kod"));
  // holdFollowing_ suppresses reloads while the due check walks the partners. Otherwise a reload
  // is skipped only if the sites are already open on the same key, unless reload forces one. For
  // example, scrolling back onto the partner already followed does nothing.
  if (holdFollowing_ || (!reload && sites_->query().isOpen() && key == followed_)) return;
  followed_ = key;
  // The cancel inside cancelTraining also discards an unsaved date on the site being left.
  if (PanelOktatas && PanelOktatas->isVisible()) cancelTraining();  // it belonged to the site left
  kit::ui::runCommand([&] {
    // The two queries use different parameter names. Any pending edit is cancelled before the
    // parameter changes, so nothing half-edited survives the reopen.
    for (auto [list, param] : {std::pair{sites_, "parampkod"}, std::pair{contacts_, "pkod"}}) {
      Dataset& d = list->query();
      d.cancel();
      d.setParam(QLatin1String(param), key);
      d.open();
    }
  });
}

void TFormPartner::refreshAll() {
  Dataset& p = partners_->query();
  Dataset& s = sites_->query();
  Dataset& k = contacts_->query();
  // Both keys are read before the refresh, because reopening the lists moves their current rows.
  const QVariant siteKey = s.isEmpty() ? QVariant() : s.value(QStringLiteral("telephely_kod"));
  const QVariant contactKey = k.isEmpty() ? QVariant() : k.value(QStringLiteral("partner_kapcsolat_kod"));
  kit::ui::runCommand([&] {
    if (p.isOpen()) p.refresh();  // back on the same partner
    followPartner(true);
    if (!siteKey.isNull()) s.locate(QStringLiteral("telephely_kod"), siteKey);
    if (!contactKey.isNull()) k.locate(QStringLiteral("partner_kapcsolat_kod"), contactKey);
    // The data module's lists and the main window's working context.
    for (Dataset* shared : {&dm_.ZQueryPartner(), &dm_.ZQueryTelephely()})
      if (shared->isOpen() && !shared->isEditing()) shared->refresh();
  });
  // The callback is optional and is called even if the refresh failed.
  if (workingContextChanged) workingContextChanged();
}

// The new SQL order takes effect through openList. Clearing followed_ forces the detail lists to
// reload even if the same partner ends up current.
void TFormPartner::sortBy(Order order) {
  if (partners_->refuseIfEditing()) return;
  partners_->query().sqlLines() = partnerListLines(order);
  followed_ = QVariant();
  partners_->openList();
}

void TFormPartner::showPage(int page) {
  PageControl->requestPage(page);
}

// ---------------------------------------------------------------- commands of the window

TFormTeaor& TFormPartner::activityPicker() {
  // Created on first use and kept, so its last choice carries over between picks.
  if (!teaor_) teaor_ = std::make_unique<TFormTeaor>(dm_.ZConnection, this);
  return *teaor_;
}

void TFormPartner::pickActivity(ListPanel& list) {
  Dataset& d = list.query();
  // Nothing is written when the list is empty and no new row is being edited.
  if (d.isEmpty() && !d.isEditing()) return;
  activityPicker().exec();
  // Leaving the picker without a choice keeps the code there; after an earlier choice that
  // choice is written again.
  const QString code = TFormTeaor::codeOf(activityPicker().lastChoice());
  if (code.isEmpty()) return;
  // The edit and the write run together under runCommand, so a failed edit shows its error and
  // writes nothing.
  kit::ui::runCommand([&] {
    d.edit();
    d.setValue(QStringLiteral("teaor"), code);
  });
}

void TFormPartner::openTrainingPanel() {
  // The panel opens only on an existing site when no site row is already being edited.
  if (sites_->refuseIfEditing() || sites_->query().isEmpty()) return;
  seatBypass_ = true;  // the training date of the seat too
  // Centred horizontally and placed a third of the way down, using the size hint because
  // adjustSize comes after the move.
  PanelOktatas->move((width() - PanelOktatas->sizeHint().width()) / 2, height() / 3);
  PanelOktatas->adjustSize();
  PanelOktatas->show();
  PanelOktatas->raise();
}

void TFormPartner::saveTraining() {
  Dataset& s = sites_->query();
  // The date stays typed in the panel.
  if (!kit::ui::runCommand([&] {
        if (s.isEditing()) {
          kit::data::Transaction transaction(dm_.ZConnection);
          s.post();
          transaction.commit();
        }
      }))
    return;
  cancelTraining();
}

void TFormPartner::cancelTraining() {
  // Resets the bypass, so editing the seat from its page is refused again.
  sites_->query().cancel();
  seatBypass_ = false;
  PanelOktatas->hide();
}

void TFormPartner::runDueCheck() {
  if (partners_->refuseIfEditing()) return;
  Dataset& p = partners_->query();
  PanelCheck->adjustSize();
  PanelCheck->move((width() - PanelCheck->width()) / 2, height() / 3);
  PanelCheck->show();
  PanelCheck->raise();
  // The maximum of at least 1 keeps the range non-empty. With no partners, the range is 0..1 and
  // the bar stays at 0.
  ProgressCheck->setRange(0, std::max(1, p.recordCount()));
  ProgressCheck->setValue(0);
  // The grid is not repainted row by row while the check runs.
  partners_->DBGrid->setUpdatesEnabled(false);
  // The check moves through the partner rows. Without this flag, each move would reopen the sites
  // and contacts.
  holdFollowing_ = true;
  try {
    masterdata::runDueCheck(dm_.ZConnection, p, kit::sys::Clock::today(), dm_.currentUser,
                            [this](int done, int) { ProgressCheck->setValue(done); });
  } catch (const kit::data::DbError&) {
    p.cancel();
    kit::ui::warn(QStringLiteral("Hiba az adatokban! Az ellenőrzés befejeződik!"));
  }
  holdFollowing_ = false;
  partners_->DBGrid->setUpdatesEnabled(true);
  PanelCheck->hide();
}

void TFormPartner::openPrintPanel() {
  PanelPrint->open();
}

// Prints whichever choice is selected in the print panel.
bool TFormPartner::print() {
  return PanelPrint->printChosen();
}

bool TFormPartner::print(PartnerPrint document) {
  // Nothing is printed while any of the three lists is editing or when there is no partner.
  if (partners_->refuseIfEditing() || anyEditing() || partners_->query().isEmpty()) return false;
  session::DocumentContext context;
  // The owner data used for letterheads comes from this context. A failure to read it prints
  // nothing.
  if (!kit::ui::runCommand([&] { context = session::readDocumentContext(dm_, {}, {}); })) return false;
  const session::OwnerData& owner = context.owner;
  switch (document) {
    case PartnerPrint::PartnerData: {
      // The checkbox is passed to the rows, which choose between all partners and the current one.
      PartnerRows rows(partners_->query(), CheckAllPartners->isChecked());
      return kit::report::produceAndPreview(
          [&] { return kit::report::prepare(partnerDataDocument(rows, owner)); }, false);
    }
    case PartnerPrint::Gdpr: {
      // Signed by the current user, with the position the user signs with.
      const QString position =
          dm_.positionCurrentUser() ? dm_.ZQueryUser().text(QStringLiteral("alairas_beosztas")) : QString();
      PartnerRows rows(partners_->query(), CheckAllPartners->isChecked());
      return kit::report::produceAndPreview(
          [&] {
            return kit::report::prepare(gdprLetterDocument(rows, owner, position, kit::sys::Clock::today()));
          },
          true);
    }
    case PartnerPrint::PartnerList:
    case PartnerPrint::TrainingDue: break;
  }
  // The two lists over queries of their own.
  const bool partnerList = document == PartnerPrint::PartnerList;
  Dataset list(dm_.ZConnection);
  list.sqlLines() = partnerList ? partnerListQuery(CheckContractedOnly->isChecked()) : trainingDueQuery();
  // The "ma" parameter is set for both queries.
  list.setParam(QStringLiteral("ma"), kit::sys::Clock::today());
  if (!kit::ui::runCommand([&] { list.open(); })) return false;
  kit::report::DatasetRows rows(list);
  if (partnerList)
    return kit::report::produceAndPreview(
        [&] { return kit::report::prepare(partnerListDocument(rows, owner)); }, false);
  // Only the training-due list warns on an empty result. An empty partner list is still previewed.
  if (list.isEmpty()) {
    kit::ui::warn(noSiteDueMessage());
    return false;
  }
  return kit::report::produceAndPreview(
      [&] { return kit::report::prepare(trainingDueDocument(rows, owner)); }, false);
}

// ---------------------------------------------------------------- events

void TFormPartner::showEvent(QShowEvent* event) {
  MultiListDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example restoring a minimised window.
  // Those leave the current page and list as they were. Only a programmatic show resets to the
  // partner page and reopens the list.
  if (event->spontaneous()) return;
  if (auto* env = kit::ui::installedFormEnvironment())
    for (QFrame* panel : {PanelOktatas, PanelCheck}) kit::ui::paintBackground(panel, env->colors().panel);
  PageControl->setCurrentPage(PartnerData);
  partners_->openList();
  partners_->DBGrid->setFocus();
}

void TFormPartner::keyPressEvent(QKeyEvent* event) {
  // The print panel consumes its function keys first, so F5–F7 print instead of reaching the base
  // dialog.
  if (PanelPrint->handleKey(event->key())) return;
  MultiListDialog::keyPressEvent(event);
}

// From the sites and contacts Esc goes back to the partner list.
void TFormPartner::backToMainList() {
  // Focus is set first. The page switch then fires pageChanged, which focuses the grid of the
  // partner page.
  partners_->DBGrid->setFocus();
  PageControl->setCurrentPage(PartnerData);
}

}  // namespace masterdata

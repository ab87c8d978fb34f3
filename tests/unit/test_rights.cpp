#include <QtTest>

#include "session/MainActions.h"
#include "session/Rights.h"

// What the rights of a user enable.
class TestRights : public QObject {
  Q_OBJECT

 private slots:
  void superuserHasEverything();
  void userWithoutMachineAndPartnerRights();
  void actionsFollowTheirRights_data();
  void actionsFollowTheirRights();
  void everyRightHasItsColumnOnce();
  void rightsNameActionsOfTheMainWindow();
  void menusAndToolBarsReachEveryAction();
};

void TestRights::superuserHasEverything() {
  const auto actions = session::enabledActions(true, [](const QString&) { return false; });
  QVERIFY(actions.disabled.isEmpty());
  for (const char* a :
       {"ActionUser", "ActionOptions", "ActionPartner", "ActionGepek", "ActionAlairas", "ActionGep_Utemterv"})
    QVERIFY2(actions.enabled.contains(a), a);
}

void TestRights::userWithoutMachineAndPartnerRights() {
  const auto actions = session::enabledActions(
      false, [](const QString& column) { return column != "u_munkaeszkoz" && column != "u_partner"; });
  QCOMPARE(actions.disabled, (QStringList{"ActionPartner", "ActionGepek", "ActionGep_Export",
                                          "ActionGep_Import", "ActionUser"}));
  QVERIFY(actions.enabled.contains("ActionOptions"));
  QVERIFY(actions.enabled.contains("ActionDolgozo"));
  QVERIFY(actions.enabled.contains("ActionGep_Jegyzokonyv"));
}

// Groups of actions, each with the one right that enables an action of it; the actions no right
// governs (the online legislation, the exchange of risk templates) are enabled whatever the rights.
void TestRights::actionsFollowTheirRights_data() {
  QTest::addColumn<QStringList>("group");
  QTest::addColumn<QString>("right");
  QTest::addColumn<QStringList>("enabled");
  const QStringList catalogue{"ActionSzabvany", "ActionSzabvanyCsoport", "ActionJogszabaly",
                              "ActionGep_SZJCsere", "ActionWeb_Jogszabaly"};
  QTest::newRow("catalogues, no right") << catalogue << "" << QStringList{"ActionWeb_Jogszabaly"};
  QTest::newRow("standards") << catalogue << "u_szabvany"
                             << QStringList{"ActionSzabvany", "ActionSzabvanyCsoport",
                                            "ActionWeb_Jogszabaly"};
  QTest::newRow("legislation") << catalogue << "u_jogszabaly"
                               << QStringList{"ActionJogszabaly", "ActionWeb_Jogszabaly"};
  QTest::newRow("citation replacement")
      << catalogue << "u_gepvizsgalat" << QStringList{"ActionGep_SZJCsere", "ActionWeb_Jogszabaly"};
  const QStringList risk{"ActionKockazat_Minta", "ActionKockazat_Tipusok", "ActionKockazat_Export",
                         "ActionKockazat_Import"};
  QTest::newRow("risk templates, no right")
      << risk << "" << QStringList{"ActionKockazat_Export", "ActionKockazat_Import"};
  QTest::newRow("risk templates") << risk << "u_kockazat" << risk;
}

void TestRights::actionsFollowTheirRights() {
  QFETCH(QStringList, group);
  QFETCH(QString, right);
  QFETCH(QStringList, enabled);
  const auto actions = session::enabledActions(false, [&](const QString& column) { return column == right; });
  QStringList found;
  for (const QString& a : group)
    if (!actions.disabled.contains(a)) found << a;  // an action no right governs is never disabled
  QCOMPARE(found, enabled);
}

void TestRights::everyRightHasItsColumnOnce() {
  QStringList columns;
  for (const auto& r : session::rights()) columns << r.column;
  QCOMPARE(columns.size(), 19);
  QCOMPARE(columns.removeDuplicates(), 0);
}

// Every action a right governs is an action of the main window.
void TestRights::rightsNameActionsOfTheMainWindow() {
  for (const auto& r : session::rights())
    for (const QString& name : r.actions) QVERIFY2(session::mainAction(name), qPrintable(name));
}

// Every tool button and menu entry triggers an action that exists, and every action can be
// reached from the menu or a tool bar.
void TestRights::menusAndToolBarsReachEveryAction() {
  QSet<QString> reached;
  const auto reach = [&](const QString& name) {
    QVERIFY2(session::mainAction(name), qPrintable(name));
    reached.insert(name);
  };
  for (const auto& b : session::systemToolButtons()) reach(b.action);
  for (const auto& page : session::toolPages())
    for (const auto& b : page.buttons) reach(b.action);
  std::function<void(const std::vector<session::MenuItem>&)> walk = [&](const auto& items) {
    for (const auto& item : items) {
      if (!item.action.isEmpty()) reach(item.action);
      walk(item.items);
    }
  };
  walk(session::menuTree());
  for (const auto& a : session::mainActions()) QVERIFY2(reached.contains(a.name), qPrintable(a.name));
}

QTEST_GUILESS_MAIN(TestRights)
#include "test_rights.moc"

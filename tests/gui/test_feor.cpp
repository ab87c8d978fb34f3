#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "kit/data/Connection.h"
#include "masterdata/TFormFeor.h"
#include "support/TestDatabase.h"

using masterdata::TFormFeor;

// The occupation picker on the delivered FEOR-08 list: the tree, the search, which nodes can be
// chosen and how; and the picker template's choice when no node is selected.
class TestFeor : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDatabase> db_;
  kit::data::Connection conn_;

  static QTreeWidgetItem* node(TFormFeor& w, const QString& code) {
    for (QTreeWidgetItemIterator it(w.TreeView); *it; ++it)
      if (TFormFeor::codeOf((*it)->text(0)) == code) return *it;
    return nullptr;
  }
  static QString selectedText(TFormFeor& w) {
    const QList<QTreeWidgetItem*> selected = w.TreeView->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
  }
  int rowsOf(const QString& where) {
    return conn_.exec("select count(*) from fixdata_feor where " + where).value(0, 0).toInt();
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    db_ = std::make_unique<TestDatabase>();
    db_->connect(conn_);
    QFile script(QString(VAREKO_DIST_DIR) + "/SQL/fixdata_feor.sql");
    QVERIFY(script.open(QIODevice::ReadOnly));
    conn_.execScript(QString::fromUtf8(script.readAll()));
  }

  void treeOfGroupsSubgroupsAndOccupations();
  void search_data();
  void search();
  void choosing_data();
  void choosing();
  void leavingIsCancelled_data();
  void leavingIsCancelled();
  void choosingWithNothingSelected();
  void templateTakesOnlyTheSelectedNode();
};

void TestFeor::treeOfGroupsSubgroupsAndOccupations() {
  TFormFeor w(conn_);
  QCOMPARE(w.windowTitle(), QString("FEOR számok"));
  // The groups are the top nodes; the one-digit main groups are left out.
  QCOMPARE(w.TreeView->topLevelItemCount(), rowsOf("length(szam) = 2"));
  QCOMPARE(w.TreeView->topLevelItem(0)->text(0),
           QString("01 Fegyveres szervek felsőfokú képesítést igénylő foglalkozásai"));
  int nodes = 0;
  for (QTreeWidgetItemIterator it(w.TreeView); *it; ++it) {
    ++nodes;
    // Every node hangs under the code one digit shorter that begins it.
    const QString code = TFormFeor::codeOf((*it)->text(0));
    QTreeWidgetItem* parent = (*it)->parent();
    if (code.size() == 2) {
      QVERIFY2(!parent, qPrintable(code));
    } else {
      QVERIFY2(parent && TFormFeor::codeOf(parent->text(0)) == code.left(code.size() - 1), qPrintable(code));
      QCOMPARE(code.size() <= 4, true);
    }
  }
  QCOMPARE(nodes, rowsOf("length(szam) between 2 and 4"));
  // A subgroup holds its occupations, named as in the list.
  QTreeWidgetItem* subgroup = node(w, "311");
  QVERIFY(subgroup);
  QCOMPARE(subgroup->text(0), QString("311 Ipari, építőipari technikusok"));
  QCOMPARE(subgroup->childCount(), rowsOf("szam like '311_'"));
  QCOMPARE(subgroup->child(0)->text(0), QString("3111 Bányászati technikus"));
  QCOMPARE(subgroup->child(0)->childCount(), 0);
}

void TestFeor::search_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("found");  // the selected node's text; empty: none
  QTest::newRow("first in tree order") << "technikus"
                                       << "311 Ipari, építőipari technikusok";
  QTest::newRow("exact case") << "Technikus"
                              << "31 Technikusok és hasonló műszaki foglalkozások";
  QTest::newRow("an occupation") << "Bányászati technikus"
                                 << "3111 Bányászati technikus";
  QTest::newRow("by its code") << "3111"
                               << "3111 Bányászati technikus";
  QTest::newRow("other case finds nothing") << "BÁNYÁSZATI"
                                            << "";
  QTest::newRow("main groups are not nodes") << "EGYÉB FELSŐFOKÚ VAGY"
                                             << "";
}

void TestFeor::search() {
  QFETCH(QString, text);
  QFETCH(QString, found);
  TFormFeor w(conn_);
  w.show();
  // A node selected before: a search that finds nothing must not leave it selected.
  w.TreeView->setCurrentItem(node(w, "9111"));
  w.EditSearch->setText(text);
  w.ButtonSearch->click();
  QCOMPARE(selectedText(w), found);
  // Enter in the search field searches the same way and keeps the window open.
  w.TreeView->setCurrentItem(node(w, "9111"));
  w.EditSearch->setFocus();
  QTest::keyClick(w.EditSearch, Qt::Key_Return);
  QCOMPARE(selectedText(w), found);
  QVERIFY(w.isVisible());
  if (found.isEmpty()) {
    // Nothing is chosen after a failed search, even though the tree's cursor stayed put.
    w.ButtonSelect->click();
    QVERIFY(w.isVisible());
    QVERIFY(w.cancelled());
  }
}

void TestFeor::choosing_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("chosen");  // empty: the window stays open
  const QString occupation = "3111 Bányászati technikus";
  for (const char* how : {"button", "enter", "double click"}) {
    QTest::addRow("occupation, %s", how) << "3111" << how << occupation;
    QTest::addRow("subgroup, %s", how) << "311" << how << "";
    QTest::addRow("group, %s", how) << "31" << how << "";
  }
}

void TestFeor::choosing() {
  QFETCH(QString, code);
  QFETCH(QString, how);
  QFETCH(QString, chosen);
  TFormFeor w(conn_);
  w.show();
  w.ButtonExpand->click();
  QTreeWidgetItem* item = node(w, code);
  QVERIFY(item);
  w.TreeView->setCurrentItem(item);
  w.TreeView->scrollToItem(item);
  if (how == "button") {
    w.ButtonSelect->click();
  } else if (how == "enter") {
    QTest::keyClick(w.TreeView, Qt::Key_Return);
  } else {
    const QPoint at = w.TreeView->visualItemRect(item).center();
    QTest::mouseClick(w.TreeView->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(w.TreeView->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  if (chosen.isEmpty()) {
    QVERIFY(w.isVisible());
    QVERIFY(w.cancelled());
    QCOMPARE(w.lastChoice(), QString());
    return;
  }
  QVERIFY(!w.isVisible());
  QVERIFY(!w.cancelled());
  QCOMPARE(w.chosenValue(), chosen);
  QCOMPARE(w.lastChoice(), chosen);
  QCOMPARE(TFormFeor::codeOf(w.chosenValue()), QString("3111"));
  QCOMPARE(TFormFeor::nameOf(w.chosenValue()), QString("Bányászati technikus"));
}

void TestFeor::leavingIsCancelled_data() {
  QTest::addColumn<bool>("escape");
  QTest::newRow("Kilépés <Esc>") << false;
  QTest::newRow("Esc") << true;
}

void TestFeor::leavingIsCancelled() {
  QFETCH(bool, escape);
  TFormFeor w(conn_);
  w.show();
  w.TreeView->setCurrentItem(node(w, "3112"));
  w.ButtonSelect->click();
  QCOMPARE(w.lastChoice(), QString("3112 Kohó- és anyagtechnikus"));
  // Opened again, an occupation selected, and left.
  w.show();
  w.TreeView->setCurrentItem(node(w, "3111"));
  if (escape)
    QTest::keyClick(w.TreeView, Qt::Key_Escape);
  else
    w.ButtonExit->click();
  QVERIFY(!w.isVisible());
  QVERIFY(w.cancelled());
  QCOMPARE(w.lastChoice(), QString("3112 Kohó- és anyagtechnikus"));  // the earlier choice stays
}

void TestFeor::choosingWithNothingSelected() {
  TFormFeor w(conn_);
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QVERIFY(w.TreeView->selectedItems().isEmpty());
  w.ButtonSelect->click();
  QVERIFY(w.isVisible());
  QTest::keyClick(w.TreeView, Qt::Key_Return);
  QVERIFY(w.isVisible());
  QVERIFY(w.cancelled());
  QCOMPARE(w.chosenValue(), QString());
}

// The template itself: the tree's cursor on a selectable node that is not selected is no
// choice.
void TestFeor::templateTakesOnlyTheSelectedNode() {
  kit::forms::TFormSablon_08 w;
  w.addNode(nullptr, "Csoport", false);
  QTreeWidgetItem* leaf = w.addNode(w.TreeView->topLevelItem(0), "Tétel", true);
  w.show();
  w.TreeView->setCurrentItem(leaf);
  w.TreeView->clearSelection();
  QCOMPARE(w.TreeView->currentItem(), leaf);
  w.ButtonSelect->click();
  QVERIFY(w.isVisible());
  QVERIFY(w.cancelled());
  w.TreeView->setCurrentItem(leaf);  // selects it
  w.ButtonSelect->click();
  QVERIFY(!w.isVisible());
  QCOMPARE(w.chosenValue(), QString("Tétel"));
}

QTEST_MAIN(TestFeor)
#include "test_feor.moc"

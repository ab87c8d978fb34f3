#include <QPushButton>
#include <QtTest>

#include "kit/data/DbError.h"
#include "kit/widgets/Application.h"
#include "support/RecordingMessages.h"

// The program's application object: a database error that leaves an event handler is shown,
// and the program goes on.
class TestApplication : public QObject {
  Q_OBJECT

 private slots:
  void errorsLeavingEventHandlersAreShown() {
    RecordingMessages messages;
    QPushButton button(QStringLiteral("Rögzítés"));
    int clicks = 0;
    bool fail = true;
    QObject::connect(&button, &QPushButton::clicked, [&] {
      ++clicks;
      if (!fail) return;
      throw kit::data::DbError(QStringLiteral("A kapcsolat megszakadt."),
                               kit::data::DbError::Kind::Connection);
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("A kapcsolat megszakadt.")});
    fail = false;
    QObject::connect(&button, &QPushButton::clicked, [] { throw kit::data::Abort(); });
    QTest::mouseClick(&button, Qt::LeftButton);  // told already: nothing more is shown
    QCOMPARE(messages.texts().size(), 1);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 3);  // still handling events
  }
};

int main(int argc, char** argv) {
  kit::ui::Application app(argc, argv);
  TestApplication test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_application.moc"

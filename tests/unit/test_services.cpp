#include <QtTest>

#include "kit/report/Preview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Pickers.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"

using kit::ui::PickerKey;
using kit::ui::ScopedPicker;

namespace {
// Pickers of their own, so that nothing the program installs stands in the way.
inline constexpr PickerKey<QString, int, const QString&> Labelled{"test::Labelled"};
inline constexpr PickerKey<int> Number{"test::Number"};
}  // namespace

// The services windows reach the user's choices and the preview through: the picker registry,
// the preview service and the program's chance draws.
class TestServices : public QObject {
  Q_OBJECT

 private slots:
  void pickerGetsTheArgumentsAndGivesTheChoice();
  void scopedPickersNestAndRestore();
  void cancelledPickGivesNothing();
  void missingPickerIsToldInHungarian();
  void pickerReplacedWhileRunning();
  void previewWithoutServiceThrows();
  void recordersNestAndRestore();
  void randomDrawFixedAndFree();
};

void TestServices::pickerGetsTheArgumentsAndGivesTheChoice() {
  ScopedPicker picker(Labelled, [](int number, const QString& label) {
    return std::optional<QString>(label + QString::number(number));
  });
  QCOMPARE(kit::ui::pick(Labelled, 7, QStringLiteral("gép ")), std::optional<QString>("gép 7"));
}

void TestServices::scopedPickersNestAndRestore() {
  kit::ui::installPicker(Number, [] { return std::optional<int>(1); });
  {
    ScopedPicker outer(Number, [] { return std::optional<int>(2); });
    QCOMPARE(kit::ui::pick(Number), std::optional<int>(2));
    {
      ScopedPicker inner(Number, [] { return std::optional<int>(3); });
      QCOMPARE(kit::ui::pick(Number), std::optional<int>(3));
    }
    QCOMPARE(kit::ui::pick(Number), std::optional<int>(2));
  }
  QCOMPARE(kit::ui::pick(Number), std::optional<int>(1));  // the program's picker is back
  kit::ui::detail::exchangePicker(&Number, nullptr);
}

void TestServices::cancelledPickGivesNothing() {
  RecordingMessages messages;
  ScopedPicker picker(Number, [] { return std::optional<int>(); });
  QCOMPARE(kit::ui::pick(Number), std::nullopt);
  QVERIFY(messages.shown().isEmpty());  // leaving a picker is no fault
}

void TestServices::missingPickerIsToldInHungarian() {
  // A debug build stops at the fault; the built program tells the user and goes on as if
  // the picker had been left.
#ifdef QT_NO_DEBUG
  RecordingMessages messages;
  QTest::ignoreMessage(QtCriticalMsg, "No picker is installed for test::Number");
  QCOMPARE(kit::ui::pick(Number), std::nullopt);
  QCOMPARE(messages.texts(),
           QStringList{"A választó ablak nem érhető el (test::Number). Kérjük, jelezze a program "
                       "készítőjének!"});
#else
  QSKIP("a missing picker stops a debug build");
#endif
}

void TestServices::pickerReplacedWhileRunning() {
  // A picker whose run installs another (a window opened from a picker does so in a test) runs
  // to its end, and the next pick reaches the new one.
  std::optional<ScopedPicker<int>> replacement;
  ScopedPicker picker(Number, [&] {
    replacement.emplace(Number, [] { return std::optional<int>(9); });
    return std::optional<int>(4);
  });
  QCOMPARE(kit::ui::pick(Number), std::optional<int>(4));
  QCOMPARE(kit::ui::pick(Number), std::optional<int>(9));
  replacement.reset();
}

void TestServices::previewWithoutServiceThrows() {
  QVERIFY(!kit::report::previewService());
  QVERIFY_THROWS_EXCEPTION(kit::report::NoPreviewService, kit::report::showPreview({}, false));
}

void TestServices::recordersNestAndRestore() {
  kit::report::PreparedDocument two;
  two.pages.resize(2);
  RecordingPreviews outer;
  {
    RecordingPreviews inner;
    kit::report::showPreview(two, true);
    QCOMPARE(inner.count(), 1);
    QCOMPARE(inner.last().pages.size(), size_t(2));
    QVERIFY(inner.shown().front().composite);
  }
  kit::report::showPreview({});
  QCOMPARE(outer.count(), 1);
  QVERIFY(!outer.shown().front().composite);
  QVERIFY(outer.last().pages.empty());
}

void TestServices::randomDrawFixedAndFree() {
  std::vector<int> draws{51, 50};
  size_t next = 0;
  kit::sys::RandomDraw::setFixed([&] { return draws[next++]; });
  QCOMPARE(kit::sys::RandomDraw::next(), 51);
  QCOMPARE(kit::sys::RandomDraw::next(), 50);
  kit::sys::RandomDraw::setFixed({});
  // Free again: every draw from 1 to 100, and not one number over and over.
  QSet<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int drawn = kit::sys::RandomDraw::next();
    QVERIFY2(drawn >= 1 && drawn <= 100, qPrintable(QString::number(drawn)));
    seen.insert(drawn);
  }
  QVERIFY(seen.size() > 10);
}

QTEST_GUILESS_MAIN(TestServices)
#include "test_services.moc"

#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>
#include <optional>

namespace kit::sys {

// The one clock of the program: every rule that needs "today" or "now" asks it, so that
// tests can fix the time.
class Clock {
 public:
  static QDateTime now();
  static QDate today() { return now().date(); }
  static QTime time() { return now().time(); }

  // Fixes the clock at a moment (tests); std::nullopt returns to the system clock.
  static void setFixed(std::optional<QDateTime> moment);
};

// The one drawing of chance numbers of the program (the proposed measure kinds of a risk
// analysis): 1..100 from a generator seeded from the system clock, so that tests can fix the
// draws.
class RandomDraw {
 public:
  static int next();
  // Draws from `draw` instead (tests); an empty function returns to the generator.
  static void setFixed(std::function<int()> draw);
};

}  // namespace kit::sys

/*
 * Function-local statics hold the fixed moment and the fixed draw, created on first use; now() and
 * next() use them while they are set and otherwise fall back to the system clock or a clock-seeded
 * generator.
 */
#include "Clock.h"

#include <chrono>
#include <random>

namespace kit::sys {
namespace {
std::optional<QDateTime>& fixedMoment() {
  static std::optional<QDateTime> moment;
  return moment;
}

std::function<int()>& fixedDraw() {
  static std::function<int()> draw;
  return draw;
}
}  // namespace

QDateTime Clock::now() {
  return fixedMoment() ? *fixedMoment() : QDateTime::currentDateTime();
}

void Clock::setFixed(std::optional<QDateTime> moment) {
  fixedMoment() = std::move(moment);
}

int RandomDraw::next() {
  if (fixedDraw()) return fixedDraw()();
  // Seeded once, on the first draw that is not fixed; later draws continue the same sequence.
  static std::mt19937 generator(
      static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
  return std::uniform_int_distribution<int>(1, 100)(generator);
}

void RandomDraw::setFixed(std::function<int()> draw) {
  fixedDraw() = std::move(draw);
}

}  // namespace kit::sys

// The printed occupational-health survey with every block shown (every exposure present, 40
// chemicals, every chemical and dust factor ticked, 40 psychosocial factors and 40 pieces of
// protective equipment): prepared, and written to PDF, without the database.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "kit/report/PreparedDocument.h"
#include "kit/report/ReportEngine.h"
#include "risk/HealthSurveyDocument.h"
#include "risk/HealthSurveyRules.h"

namespace health = risk::health;

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // the PDF needs fonts
  // Every field and list the survey document reads is filled here by hand.
  health::SurveyPrint p;
  // "tev_gepek" holds 20 newline-separated lines, so the survey carries a multi-line field to
  // wrap.
  p.survey = {{"technologia", QStringLiteral("Festés, szórópisztolyos felületkezelés")},
              {"datum_kelt", QDate(2026, 12, 10)},
              {"tev_nev", QStringLiteral("Fémfelületek festése festőkabinban")},
              {"tev_gepek", QStringLiteral("Szórópisztoly Gysz: SZ-1\n").repeated(20)},
              {"psz_pszicho", true},
              {"veg_expozicio", QStringLiteral("van")},
              {"bio_expozicio", true},
              {"bio_lehetoseg", QStringLiteral("előfordulnak")},
              {"bio_virus", true},
              {"por_expozicio", true},
              {"zaj_expozicio", true},
              {"vib_expozicio", true},
              {"sug_expozicio", true},
              {"sug_ir", true},
              {"tabla", QString(54, '2')}};
  // Ticks every column named by these rule lists, so the ticked set follows the lists if they
  // change. The captions are not used here.
  for (const auto& [column, caption] : health::chemicalRiskFactors()) p.survey.insert(column, true);
  for (const auto& [column, caption] : health::dustFactors()) p.survey.insert(column, true);
  p.site = {{"nev", QStringLiteral("Üzem")},
            {"isz", "6720"},
            {"telepules", QStringLiteral("Szeged")},
            {"cim", "Fő tér 1."}};
  // One loop fills the three 40-entry lists. "szuloszov" pads i to two digits, so i = 7 gives
  // "0107" for the psychosocial factor and "607" for the equipment.
  for (int i = 1; i <= 40; ++i) {
    p.chemicals.push_back({{"nev", QStringLiteral("Hígító %1").arg(i)},
                           {"veszely", "GHS02, GHS07"},
                           {"r_mondat", QStringLiteral("H225 H319 H336 ").repeated(3)},
                           {"s_mondat", QStringLiteral("P210 P233 P240 ").repeated(3)}});
    p.psychosocial.push_back({{"szuloszov", QStringLiteral("01%1").arg(i, 2, 10, QChar('0'))},
                              {"nev", QStringLiteral("Pszichoszociális tényező %1").arg(i)},
                              {"szulo", "0"}});
    p.equipment.push_back({{"szuloszov", QStringLiteral("6%1").arg(i, 2, 10, QChar('0'))},
                           {"nev", QStringLiteral("Védőkesztyű %1").arg(i)},
                           {"szabvany", "MSZ EN 388"},
                           {"szulo", false}});
  }
  QElapsedTimer timer;
  timer.start();
  // surveyDocument runs inside the argument of prepare, so its build time is counted in prepareMs.
  const kit::report::PreparedDocument prepared = kit::report::prepare(health::surveyDocument(p));
  const double prepareMs = double(timer.nsecsElapsed()) / 1e6;
  // The directory and the PDF are removed at the end of main; the size is read in the printf
  // before that.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("felmeres.pdf"));
  timer.restart();
  const bool written = kit::report::writePdf(prepared, pdf);
  const double writeMs = double(timer.nsecsElapsed()) / 1e6;
  std::printf(
      "The survey with every block, %d pages: prepared in %.1f ms, PDF written in %.1f ms (%lld KiB)%s\n",
      int(prepared.pages.size()), prepareMs, writeMs, QFileInfo(pdf).size() / 1024,
      written ? "" : "  (the PDF was not written)");
  bench::figure("prepare the occupational-health survey", bench::kNoLink, prepareMs, "ms");
  bench::figure("write the occupational-health survey as PDF", bench::kNoLink, writeMs, "ms");
  bench::figure("pages of the occupational-health survey", bench::kNoLink, double(prepared.pages.size()),
                "pages");
  // Exits with 1 when the PDF could not be written, so a failed write fails the run.
  return written ? 0 : 1;
}

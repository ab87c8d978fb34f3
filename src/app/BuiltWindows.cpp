/*
 * Maps the main window's action names to functions that open the matching window modally over the
 * main window. Most entries come from the modal template, which passes the window the data module
 * and the main window as parent. The options, partner and web legislation windows have their own
 * openers, because they connect signals or callbacks back to the main window before their modal
 * loop starts. main.cpp hands this table to the main window through the windows member of its
 * hooks.
 */
#include "BuiltWindows.h"

#include "accidents/TFormBaleset2013.h"
#include "chemical/TFormVegyi_Minta.h"
#include "chemical/TFormVegyianyag.h"
#include "chemical/TFormVegyianyag_Kockazat.h"
#include "core/DM.h"
#include "core/TFormOptions.h"
#include "equipment/TFormGep_Jegyzokonyv.h"
#include "equipment/TFormGep_Lekerdezes.h"
#include "equipment/TFormGep_Lista.h"
#include "equipment/TFormGep_Minta.h"
#include "equipment/TFormGep_Utemterv.h"
#include "equipment/TFormGep_Uzemeltetes.h"
#include "equipment/TFormGepek.h"
#include "equipment/TFormJKMintaCsoport.h"
#include "maintenance/TFormAlairas.h"
#include "maintenance/TFormKarbantartas_JK.h"
#include "maintenance/TFormKarbantartas_KNaplo.h"
#include "maintenance/TFormKarbantartas_Minta.h"
#include "masterdata/TFormDolgozo.h"
#include "masterdata/TFormGep_SzJCsere.h"
#include "masterdata/TFormPartner.h"
#include "masterdata/TFormSzabvany.h"
#include "masterdata/TFormSzabvany_Csoport.h"
#include "masterdata/TFormWeb_Jogszabaly.h"
#include "risk/TFormKockazat_Elemzes.h"
#include "risk/TFormKockazat_Ertekeles.h"
#include "risk/TFormKockazat_Felmero.h"
#include "risk/TFormKockazat_Fogeg.h"
#include "risk/TFormKockazat_Minta.h"
#include "risk/TFormKockazat_PszMinta.h"
#include "risk/TFormKockazat_PszVizsgalat.h"
#include "risk/TFormKockazat_Tipus.h"
#include "session/TFormTulajdonos.h"
#include "session/TFormUser.h"

namespace app {

namespace {

// Opens a window modally over the main window.
template <class Window>
session::TFormFomenu::WindowOpener modal() {
  // The lambda captures nothing, so one stateless function per window class is stored in the table
  // and can be called any number of times.
  return [](session::TFormFomenu& main) {
    // The window lives on the stack for one opening only: it is built fresh on each call and
    // destroyed when exec() returns, so nothing carries over from one opening to the next.
    Window window(main.dm(), &main);
    window.exec();
  };
}

// Options has its own opener because two of its signals must reach the main window while the
// dialog is open.
void openOptions(session::TFormFomenu& main) {
  core::TFormOptions options(main.dm(), &main);
  // The signal reports that the picture is switched off, so the flag is inverted before it reaches
  // showBackgroundPicture. The main window is the connection's context object, and the dialog is
  // destroyed when this function returns, which ends both connections.
  QObject::connect(&options, &core::TFormOptions::pictureSwitched, &main,
                   [&main](bool off) { main.showBackgroundPicture(!off); });
  QObject::connect(&options, &core::TFormOptions::helpRequested, &main,
                   [&main](int topic) { main.showHelp(topic); });
  options.exec();
}

void openPartners(session::TFormFomenu& main) {
  masterdata::TFormPartner partners(main.dm(), &main);
  // A plain callback member rather than a signal: the partner window calls it when the working
  // context changes, and the main window then selects the context again.
  partners.workingContextChanged = [&main] { main.selectWorkingContext(); };
  partners.exec();
}

void openWebJogszabaly(session::TFormFomenu& main) {
  // This window takes only the settings of the data module, not the whole module as the other
  // windows do.
  masterdata::TFormWeb_Jogszabaly web(main.dm().settings, &main);
  QObject::connect(&web, &masterdata::TFormWeb_Jogszabaly::helpRequested, &main,
                   [&main](int topic) { main.showHelp(topic); });
  web.exec();
}

}  // namespace

// Each key pairs an action name with its opener. A name missing from the table has no opener here.
QHash<QString, session::TFormFomenu::WindowOpener> builtWindows() {
  return {
      {"ActionOptions", openOptions},
      {"ActionPartner", openPartners},
      {"ActionDolgozo", modal<masterdata::TFormDolgozo>()},
      {"ActionTulajdonos", modal<session::TFormTulajdonos>()},
      {"ActionUser", modal<session::TFormUser>()},
      {"ActionAlairas", modal<maintenance::TFormAlairas>()},
      {"ActionGepek", modal<equipment::TFormGepek>()},
      {"ActionBaleset2013", modal<accidents::TFormBaleset2013>()},
      {"ActionGep_Minta", modal<equipment::TFormGep_Minta>()},
      {"ActionGep_Lista", modal<equipment::TFormGep_Lista>()},
      {"ActionGep_Jegyzokonyv", modal<equipment::TFormGep_Jegyzokonyv>()},
      {"ActionGep_Lekerdezes", modal<equipment::TFormGep_Lekerdezes>()},
      {"ActionGep_Utemterv", modal<equipment::TFormGep_Utemterv>()},
      {"ActionGep_Uzembehelyezes", modal<equipment::TFormGep_Uzemeltetes>()},
      {"ActionGep_Inditas", modal<equipment::TFormGep_Inditas>()},
      {"ActionGep_MintaCsoport", modal<equipment::TFormJKMintaCsoport>()},
      {"ActionSzabvany", modal<masterdata::TFormSzabvany>()},
      {"ActionJogszabaly", modal<masterdata::TFormJogszabaly>()},
      {"ActionSzabvanyCsoport", modal<masterdata::TFormSzabvany_Csoport>()},
      {"ActionGep_SZJCsere", modal<masterdata::TFormGep_SzJCsere>()},
      {"ActionKockazat_Minta", modal<risk::TFormKockazat_Minta>()},
      {"ActionKockazat_Tipusok", modal<risk::TFormKockazat_Tipus>()},
      {"ActionKockazat_Elemzes", modal<risk::TFormKockazat_Elemzes>()},
      {"ActionKockazat_PszMinta", modal<risk::TFormKockazat_PszMinta>()},
      {"ActionKockazat_PszVizsgalat", modal<risk::TFormKockazat_PszVizsgalat>()},
      {"ActionKockazat_Fogeg", modal<risk::TFormKockazat_Fogeg>()},
      {"ActionKockazat_Felmerok", modal<risk::TFormKockazat_Felmero>()},
      {"ActionKockazat_Ertekeles", modal<risk::TFormKockazat_Ertekeles>()},
      {"ActionVegyianyag", modal<chemical::TFormVegyianyag>()},
      {"ActionVegyiMinta", modal<chemical::TFormVegyi_Minta>()},
      {"ActionVegyiKockazat", modal<chemical::TFormVegyianyag_Kockazat>()},
      {"ActionWeb_Jogszabaly", openWebJogszabaly},
      {"ActionKarbantartas_Minta", modal<maintenance::TFormKarbantartas_Minta>()},
      {"ActionKarbantartas", modal<maintenance::TFormKarbantartas_JK>()},
      {"ActionKarbantartas_Knaplo", modal<maintenance::TFormKarbantartas_KNaplo>()},
  };
}

}  // namespace app

/*
 * Builds one fixed list of shared table queries and turns each entry into SQL. Each entry holds a
 * name, a table, an optional where text, an optional order and a stamped flag. Entries fall into
 * groups: whole code lists and registers, the session's own tables, ordered catalogues, registers
 * filtered by partner and site, detail rows of one master, and a few single filters. The
 * parameters (:pkod, :tkod, :parampkod, :gkod, :jkod, :dkod, :okod) stay in the where text as
 * named placeholders. sharedQueries builds the list on its first call and returns that same list
 * on every later call.
 */
#include "SharedQueries.h"

#include "kit/data/TableStatements.h"

namespace core {

// Upper-cases the first letter of each underscore-separated piece and keeps the underscores, so
// "fixdata_helyseg" gives "ZQueryFixdata_Helyseg". An empty piece from a doubled underscore stays
// empty, so "a__b" gives "ZQueryA__B"; an empty table gives just "ZQuery".
QString queryNameOf(const QString& table) {
  QStringList words = table.split(QLatin1Char('_'));
  for (QString& word : words)
    if (!word.isEmpty()) word[0] = word[0].toUpper();
  return QStringLiteral("ZQuery") + words.join(QLatin1Char('_'));
}

// The where and order lines are left out when their text is empty. The telephely entry gives four
// lines: "select *", "from telephely", "where telephely_pkod=:parampkod", "order by telephely_kod
// asc".
QStringList sqlLinesOf(const SharedQuery& query) {
  QStringList lines{QStringLiteral("select *"), QStringLiteral("from ") + query.table};
  if (!query.where.isEmpty()) lines.append(QStringLiteral("where ") + query.where);
  if (!query.orderBy.isEmpty()) lines.append(QStringLiteral("order by ") + query.orderBy);
  return lines;
}

namespace {

// An empty name falls back to queryNameOf(table). The values follow the field order of
// SharedQuery: name, table, where, order, stamped.
void add(std::vector<SharedQuery>& list, const QString& table, const QString& where, const QString& orderBy,
         bool stamped, const QString& name = {}) {
  list.push_back({name.isEmpty() ? queryNameOf(table) : name, table, where, orderBy, stamped});
}

// Entries are appended group by group, so the list keeps the order of the groups below.
std::vector<SharedQuery> build() {
  std::vector<SharedQuery> list;

  // Code lists and registers read whole, in no particular order.
  for (const char* table : {"fixdata_helyseg",
                            "fixdata_teaor",
                            "alairas",
                            "fixdata_baleset_esemeny",
                            "fixdata_baleset_munkaeszkoz",
                            "fixdata_baleset_munkafolyamat",
                            "fixdata_baleset_munkakornyezet",
                            "fixdata_baleset_anyag",
                            "fixdata_baleset_szemelyitenyezo",
                            "fixdata_baleset_serulesoka",
                            "fixdata_baleset_tevekenyseg",
                            "fixdata_kistersegikodok",
                            "fixdata_serules2005",
                            "fixdata_serult_test",
                            "fixdata_serules_tipusa",
                            "fixdata_baleset2_munkakornyezet",
                            "fixdata_baleset2_munkafolyamat",
                            "fixdata_baleset2_fiztevekenyseg",
                            "fixdata_baleset2_anyag",
                            "fixdata_baleset2_esemeny",
                            "fixdata_baleset2_serules",
                            "fixdata_nuts",
                            "fixdata_helyisegtorzsszam"})
    add(list, QLatin1String(table), {}, {}, true);

  // The session's own tables, not stamped.
  add(list, QStringLiteral("kaq_user"), {}, {}, false, QStringLiteral("ZQueryUser"));
  add(list, QStringLiteral("tulajdonos"), {}, {}, false, QStringLiteral("ZQueryTulajdonos"));
  add(list, QStringLiteral("verzio"), {}, {}, false, QStringLiteral("ZQueryVerzio"));
  // These four names are given explicitly because the derived ones would differ; "downserver"
  // would otherwise become "ZQueryDownserver", not "ZQueryServer_Down".
  add(list, QStringLiteral("downserver"), {}, {}, false, QStringLiteral("ZQueryServer_Down"));

  // Catalogues and templates in their order.
  const std::pair<const char*, const char*> ordered[] = {
      {"partner", "nev"},
      {"gep_focsoport", "nev"},
      {"fixdata_szabvany", "szam"},
      {"fixdata_jogszabaly", "szam"},
      {"gep_minta", "nev"},
      {"fixdata_szabvany_csoport", "nev"},
      {"kockazat_minta", "nev"},
      {"fixdata_vegyianyag", "nev"},
      {"fixdata_feor", "szam"},
      {"fixdata_expozicio", "sorszamszov"},
      {"kockazat_pszminta", "nev"},
      {"fixdata_egyenivedelem", "szuloszov"},
      {"karbantartas_minta", "nev"},
      {"fixdata_ewckod", "ewc"},
      {"fixdata_helyisegazonosito", "helyseg"},
      {"fixdata_hkezelesikod", "megnevezes"},
      {"fixdata_hosszetevo", "megnevezes"},
      {"fixdata_hveszelyjel", "megnevezes"},
      {"eve_minta", "feorszoveg"},
  };
  // No filter; the order column is used as given, for example "order by nev" for partner.
  for (const auto& [table, order] : ordered) add(list, QLatin1String(table), {}, QLatin1String(order), true);

  // Registers of the working context (partner :pkod, site :tkod).
  const std::pair<const char*, const char*> context[] = {
      {"gep_munkaeszkoz", "nev"},
      {"gep_jegyzokonyv", "nev"},
      {"gep_uzemeltetes", "gepnev"},
      {"gep_inditas", "gepnev"},
      {"kockazat_felmero", "technologia"},
      {"dolgozo", "nev"},
      {"baleset2013", "datum_baleset, dnev"},
      {"kockazat_elemzes", "nev"},
      {"kockazat_ertekeles", "nev"},
      {"kockazat_pszelemzes", "nev"},
  };
  // Column names carry the table as a prefix, so "dolgozo" gives "(dolgozo_pkod=:pkod) and
  // (dolgozo_tkod=:tkod)".
  const auto contextFilter = [](const QString& table) {
    return QStringLiteral("(%1_pkod=:pkod) and (%1_tkod=:tkod)").arg(table);
  };
  for (const auto& [table, order] : context)
    add(list, QLatin1String(table), contextFilter(QLatin1String(table)), QLatin1String(order), true);
  // Same partner and site filter, but with no order and not stamped.
  add(list, QStringLiteral("nyomtat_beszallas"), contextFilter(QStringLiteral("nyomtat_beszallas")), {},
      false);

  // Detail rows of one master (:tkod); the points and tasks by the numbers of their sort keys.
  const QString byNumber = kit::data::pointNumberOrder(QStringLiteral("sorszamszov"));
  // These six tables share the order text built from sorszamszov; each is filtered as
  // "<table>_tkod=:tkod" without brackets.
  for (const char* table : {"gep_mintapont", "kockazat_mintapont", "kockazat_pszmintapont",
                            "karbantartas_mintapont", "kockazat_elemzespont", "kockazat_pszelemzespont"})
    add(list, QLatin1String(table), QStringLiteral("%1_tkod=:tkod").arg(QLatin1String(table)), byNumber,
        true);
  // Like the group above, these detail tables are filtered by their own _tkod column, but each is
  // ordered by the column given here.
  const std::pair<const char*, const char*> details[] = {
      {"kockazat_felmeropszicho", "szuloszov"},
      {"kockazat_felmerovegyi", "nev"},
      {"kockazat_felmeroeve", "nev"},
      {"kockazat_elemzesvegyi", "nev"},
      {"kockazat_ertekelesosztaly", "feor"},
      {"kockazat_ertekelespontok", "elemzes_kod"},
      {"kockazat_ertekelespszpontok", "pszelemzes_kod"},
  };
  for (const auto& [table, order] : details)
    add(list, QLatin1String(table), QStringLiteral("%1_tkod=:tkod").arg(QLatin1String(table)),
        QLatin1String(order), true);

  // Other filters.
  add(list, QStringLiteral("telephely"), QStringLiteral("telephely_pkod=:parampkod"),
      QStringLiteral("telephely_kod asc"), true);
  // Unlike the context group, this filters on the partner alone and uses the :pkod name; telephely
  // above uses :parampkod for the same kind of key.
  add(list, QStringLiteral("partner_kapcsolat"), QStringLiteral("partner_kapcsolat_pkod=:pkod"),
      QStringLiteral("nev"), true);
  add(list, QStringLiteral("gep_focsoportpont"), QStringLiteral("(gep_focsoportpont_gpont=:gkod)"), byNumber,
      true);
  add(list, QStringLiteral("gep_jegyzokonyvpont"), QStringLiteral("(gep_jegyzokonyvpont_jkod=:jkod)"),
      QStringLiteral("gep_jegyzokonyvpont_kod"), true);
  // Here :pkod is compared with the table's kod column, not a _pkod column.
  add(list, QStringLiteral("fixdata_pszichoalap"), QStringLiteral("(fixdata_pszichoalap_kod=:pkod)"),
      QStringLiteral("szuloszov"), true);
  add(list, QStringLiteral("dolgozo_feor"), QStringLiteral("(dolgozo_feor_dkod=:dkod)"),
      QStringLiteral("feor"), true);
  // This entry is the only one in the group that needs two parameters, :tkod and :okod.
  add(list, QStringLiteral("kockazat_ertekelesexpozicio"),
      QStringLiteral("(kockazat_ertekelesexpozicio_tkod=:tkod) and (kockazat_ertekelesexpozicio_okod=:okod)"),
      QStringLiteral("sorszamszov"), true);
  return list;
}

}  // namespace

// The function-local static is built once, on the first call, with thread-safe initialisation. The
// returned reference stays valid until the program ends.
const std::vector<SharedQuery>& sharedQueries() {
  static const std::vector<SharedQuery> list = build();
  return list;
}

}  // namespace core

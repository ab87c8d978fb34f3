/*
 * Finds the partner and site the logged-in user works at. It reads partner_kod and telephely_kod
 * from the positioned user row, checks that the partner still exists, opens that partner's sites
 * and fills in both names. Each missing step warns and returns an empty WorkingContext. A database
 * error is shown and also returns an empty one, without that warning.
 */
#include "WorkingContext.h"

#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"

namespace session {

using kit::data::Dataset;

WorkingContext selectWorkingContext(core::TDM& dm) {
  const auto none = [] {
    kit::ui::warn(
        QStringLiteral("Nincsen beállítva a bejelentkezett felhasználóhoz Partner/Telephely páros!"));
    return WorkingContext{};
  };
  try {
    if (!dm.positionCurrentUser()) return none();
    const Dataset& user = dm.ZQueryUser();
    const QVariant partnerKey = user.value(QStringLiteral("partner_kod"));
    // A null key and a key of 0 both mean that no partner is set.
    if (partnerKey.isNull() || partnerKey.toInt() == 0) return none();
    Dataset& partners = dm.ZQueryPartner();
    if (!partners.isOpen()) partners.open();
    if (!partners.locate(QStringLiteral("partner_kod"), partnerKey)) return none();  // deleted meanwhile
    Dataset& sites = dm.ZQueryTelephely();
    sites.setParam(QStringLiteral("parampkod"), partnerKey);
    // Sites are filtered by the partner, so a site belonging to another partner is not found and
    // siteName stays empty while the site key is still returned.
    sites.open();
    WorkingContext context{
        partnerKey, user.value(QStringLiteral("telephely_kod")), partners.text(QStringLiteral("nev")), {}};
    if (!context.site.isNull() && sites.locate(QStringLiteral("telephely_kod"), context.site))
      context.siteName = sites.text(QStringLiteral("nev"));
    return context;
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return {};
  }
}

}  // namespace session

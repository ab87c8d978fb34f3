/*
 * Builds the texts and pictures shared by the headers of printed documents from the owner, address
 * and Defence Forces data. Text lines join the fields with fixed separators and leave out nothing,
 * even empty fields. The pictures are read from subfolders of the program folder and come back as
 * a null image when they should not or cannot be printed.
 */
#include "ReportHeaders.h"

#include <QFileInfo>

#include "kit/sys/ProgramFolder.h"
#include "kit/text/TextHelpers.h"

namespace session {

QString ownerLine(const OwnerData& o) {
  return o.nev + QStringLiteral(",  Cím: ") + o.isz + QStringLiteral(", ") + o.telepules +
         QStringLiteral(", ") + o.cim + QStringLiteral(",  Tel.: ") + o.telefon;
}

QString taxNumberLine(const OwnerData& owner, bool adoszamSwitch, TaxNumberRule rule) {
  // With PrintWhenSwitchOff and the switch off, print is true and the line is returned; with the
  // switch on it is empty text. The other rule works the opposite way round.
  const bool print = rule == TaxNumberRule::PrintWhenSwitchOn ? adoszamSwitch : !adoszamSwitch;
  return print ? QStringLiteral("Adószám: ") + owner.adoszam : QString();
}

QString addressLine(const AddressData& a) {
  return a.isz + QStringLiteral(", ") + a.telepules + QStringLiteral(", ") + a.cim;
}

QString telephoneLine(const AddressData& a) {
  return QStringLiteral("Telefon: ") + a.telefon;
}

QString activityLine(const AddressData& a) {
  return QStringLiteral("TEAOR szám: ") + a.teaor;
}

QString yearLine(const QDate& date) {
  // The year is padded to four digits: a year of 987 gives "0987. évi". An invalid date gives
  // empty text.
  return date.isValid()
             ? QString::number(date.year()).rightJustified(4, QLatin1Char('0')) + QStringLiteral(". évi")
             : QString();
}

QString placeAndDateLine(const QString& place, const QDate& date) {
  return place + QStringLiteral(", ") + kit::text::dateAsText(date);
}

namespace {

// A picture of the program folder; a null image when the file is missing or no picture.
QImage pictureFile(const QString& relativeName) {
  const QString path = kit::sys::programFile(relativeName);
  if (!QFileInfo(path).isFile()) return {};
  return QImage(path);
}

}  // namespace

QImage certificationPicture(bool logoSwitch, const QString& ownerTaxNumber) {
  if (!logoSwitch || ownerTaxNumber.isEmpty()) return {};
  // The extensions are tried in the order .bmp, .png, .jpg; the first file that loads as a picture
  // wins.
  for (const char* extension : {".bmp", ".png", ".jpg"}) {
    const QImage image = pictureFile(QStringLiteral("ISOPic/") + ownerTaxNumber + QLatin1String(extension));
    if (!image.isNull()) return image;
  }
  return {};
}

QImage signaturePicture(bool userStempli, const QString& stempliName) {
  // The name is trimmed both for the empty check and for the file path.
  if (!userStempli || stempliName.trimmed().isEmpty()) return {};
  return pictureFile(QStringLiteral("Stempli/") + stempliName.trimmed());
}

DefenceHeader defenceHeader(bool mhSwitch, const QString& partnerName, const QString& recordNumber,
                            const QString& copyNumber) {
  DefenceHeader h;
  h.partnerName = partnerName;
  // With the switch off, only the name is set, and it is left unchanged.
  if (!mhSwitch) return h;
  h.shown = true;
  h.recordNumberLine = QStringLiteral("Nyt. szám: ") + recordNumber;
  h.copyLine = copyNumber.trimmed() + QStringLiteral(". számú példány");
  static const QString forces = QStringLiteral("MAGYAR HONVÉDSÉG");
  // The search runs on an upper-cased copy, so any spelling of the words matches. "Magyar
  // Honvédség 12. ezred" matches at 0, and the 16 characters are cut off, which leaves "12. ezred"
  // under the caption.
  const qsizetype at = kit::text::hungarianUpper(partnerName).indexOf(forces);
  if (at >= 0) {
    // The unit name after the words "Magyar Honvédség", under the caption.
    h.caption = true;
    h.partnerName = partnerName.mid(at + forces.size()).trimmed();
  }
  return h;
}

}  // namespace session

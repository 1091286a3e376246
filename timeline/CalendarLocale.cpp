/*
 * Maps a client language code to a Qt locale and installs it as the process-wide default, which
 * QLocale objects default-constructed afterwards pick up.
 */
#include "timeline/CalendarLocale.h"
#include "controls/QvLogging.h"

#include <QDebug>
#include <cstring>

QLocale applyLanguageLocale(const QString& code)
{
    struct Entry {
        const char* code;
        QLocale::Language language;
        QLocale::Territory territory;
    };
    // The codes are the client's own: hg_HG, ua_UA and gk_GK are not the standard codes for
    // Hungarian, Ukrainian and Greek (hu, uk, el), so QLocale could not be built from the string
    // alone.
    static const Entry table[] = {
        {"en_US", QLocale::English, QLocale::UnitedStates}, {"zh_CN", QLocale::Chinese, QLocale::China},
        {"zh_HK", QLocale::Chinese, QLocale::HongKong},     {"ar_AE", QLocale::Arabic, QLocale::UnitedArabEmirates},
        {"cs_CZ", QLocale::Czech, QLocale::CzechRepublic},  {"nl_NL", QLocale::Dutch, QLocale::Netherlands},
        {"fr_FR", QLocale::French, QLocale::France},        {"de_DE", QLocale::German, QLocale::Germany},
        {"it_IT", QLocale::Italian, QLocale::Italy},        {"ja_JP", QLocale::Japanese, QLocale::Japan},
        {"ko_KR", QLocale::Korean, QLocale::SouthKorea},    {"pl_PL", QLocale::Polish, QLocale::Poland},
        {"pt_PT", QLocale::Portuguese, QLocale::Portugal},  {"ru_RU", QLocale::Russian, QLocale::Russia},
        {"es_ES", QLocale::Spanish, QLocale::Spain},        {"hg_HG", QLocale::Hungarian, QLocale::Hungary},
        {"ua_UA", QLocale::Ukrainian, QLocale::Ukraine},    {"gk_GK", QLocale::Greek, QLocale::Greece},
    };
    const QByteArray key = code.toLatin1();
    // The match is exact and case-sensitive: "en_us" or "en" finds no entry and the current
    // default is returned.
    for (const Entry& e : table) {
        if (key == e.code) {
            QLocale::setDefault(QLocale(e.language, e.territory));
            return QLocale();
        }
    }
    qCDebug(lcTimeline) << "Invalid language value. Application language not changed.";
    return QLocale();
}

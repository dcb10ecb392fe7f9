// The label rules over a browser's window titles.
#include "island/services/site_label.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

// Runs siteLabel over a table in which each row gives window titles, a media title, the browser's
// own name and the label expected, "" meaning no site. In the first row "(3) " is dropped, the
// text after "Night Drive" is split at its separators, and "SiteName" is returned before the
// browser and profile parts are even reached. Rows do not depend on one another.
TEST(SiteLabel, Rules) {
    // Counted in code units this part would be 56 long and be skipped. It also has to come back
    // still decomposed, since the label is cut from the window title itself and not from its
    // folded copy.
    const QString accented28 = QString::fromUtf8("e\u0301").repeated(28);  // 56 code units, 28 characters
    struct Case {
        const char* name;
        QStringList titles;
        // An empty own name rules out nothing further, as empty parts are skipped anyway.
        QString media, own, label;
    } cases[] = {
        {"the count, the browser and the profile word go; the first part left is the site",
         {"(3) Night Drive - SiteName - Google Chrome - Work"},
         "Night Drive",
         "Google Chrome",
         "SiteName"},
        {"no separator after the title", {"Night Drive SiteName"}, "Night Drive", "", ""},
        {"text running on from the title is not the site",
         {"Night Drive (Live) - SiteName"},
         "Night Drive",
         "",
         "SiteName"},
        {"nothing after the title", {"Night Drive"}, "Night Drive", "", ""},
        {"a profile part and a part of 29 characters are skipped",
         {"Night Drive - Jo's profile - " + QString(29, 'x') + " - SiteName"},
         "Night Drive",
         "",
         "SiteName"},
        {"28 characters is short enough, however many code units",
         {"Night Drive | " + accented28},
         "Night Drive",
         "",
         accented28},
        {"a media title of two characters never matches", {"ND - SiteName"}, "ND", "", ""},
        {"case and accents are ignored in finding the title",
         {"CAF\u00c9 TUNES - Radio One"},
         "Caf\u00e9 Tunes",
         "",
         "Radio One"},
        {"the browser's own name is never the site",
         {"Night Drive \u2014 Vivaldi Snapshot"},
         "Night Drive",
         "Vivaldi Snapshot",
         ""},
        {"windows that do not match are passed over",
         {"", "Inbox - Mail", "Night Drive \u00b7 Radio One \u2022 Private Browsing"},
         "Night Drive",
         "",
         "Radio One"},
        {"a window titled with part of the media title matches but names no site",
         {"Night Drive"},
         "Night Drive - Extended Mix",
         "",
         ""},
    };
    // EXPECT lets the remaining rows run after a failure, and the row's name tells which one
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(siteLabel(c.titles, c.media, c.own).toStdString(), c.label.toStdString()) << c.name;
}

}  // namespace

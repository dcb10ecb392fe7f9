// The web-site label of a browser's media, read from the browser's window titles.
#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

// The first window whose title, without a leading "(n) " count, and the media title contain one another
// (in lower case) names the site: the parts after the media title (found ignoring case and accents),
// split at - – — | · •, the first part skipped unless a separator comes first, and the first part left
// that is no browser or profile word (ownName, the browser's own name, among them), at most 28
// characters long and not ending in " profile". "" when there is none, and always for media titles
// under 3 characters.
QString siteLabel(const QStringList& windowTitles, const QString& mediaTitle, const QString& ownName);

}  // namespace ostrel

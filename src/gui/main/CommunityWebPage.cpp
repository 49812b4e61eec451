/*
 * Drops every console message the site's scripts send, through an override with an empty body.
 */
#include "gui/main/CommunityWebPage.h"

namespace vantrel {

CommunityWebPage::CommunityWebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {}

void CommunityWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) {}

} // namespace vantrel

#pragma once

#include <QWebEnginePage>

namespace vantrel {

// The Community page's web page: the site's own script messages stay inside, because they name the
// page's address, and the log-in address carries the member's password.
class CommunityWebPage : public QWebEnginePage {
    Q_OBJECT

public:
    CommunityWebPage(QWebEngineProfile* profile, QObject* parent);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceId) override;
};

} // namespace vantrel

#include "gui/main/CommunityPage.h"

#include <QVBoxLayout>

namespace vantrel {

CommunityPage::CommunityPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("tab_community"));
    auto* layout = new QVBoxLayout(this);
    lbl_community =
        new QLabel(QStringLiteral("The community pages of the Vantrel site are not part of this version yet."), this);
    lbl_community->setObjectName(QStringLiteral("lbl_community"));
    lbl_community->setAlignment(Qt::AlignCenter);
    lbl_community->setWordWrap(true);
    layout->addWidget(lbl_community);
}

} // namespace vantrel

#pragma once

#include <QLabel>
#include <QWidget>

namespace vantrel {

// The Community page: the service's community pages, which this version does not show yet.
class CommunityPage : public QWidget {
    Q_OBJECT

public:
    explicit CommunityPage(QWidget* parent);

    QLabel* lbl_community = nullptr;
};

} // namespace vantrel

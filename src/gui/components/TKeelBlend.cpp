#include "gui/components/TKeelBlend.h"

#include <QWidget>
#include <algorithm>

namespace vantrel {

TKeelBlend::TKeelBlend(QWidget* owner)
    : QObject(owner)
    , owner_(owner) {}

void TKeelBlend::set_TransparentColor(const QColor& color) {
    // Nothing to hand on: window opacity takes no key colour.
    transparentColor_ = color;
}

void TKeelBlend::set_Opacity(int opacity) {
    opacity_ = std::clamp(opacity, kTransparent, kOpaque);
    if (active_)
        Apply();
}

void TKeelBlend::set_BlendType(TBlendType type) {
    blendType_ = type;
    if (active_)
        Apply();
}

void TKeelBlend::set_Active(bool active) {
    active_ = active;
    Apply();
}

bool TKeelBlend::FadeOutStep(int amount) {
    if (!active_)
        set_Active(true);
    set_Opacity(opacity_ - amount);
    if (opacity_ > kTransparent)
        return false;
    // Hidden before it turns opaque again, so the faded window never flashes back.
    Window().hide();
    set_Active(false);
    set_Opacity(kOpaque);
    return true;
}

void TKeelBlend::Apply() {
    const bool translucent = active_ && blendType_ == TBlendType::Alpha;
    Window().setWindowOpacity(translucent ? opacity_ / double(kOpaque) : 1.0);
}

QWidget& TKeelBlend::Window() const {
    // Only top-level windows have an opacity of their own.
    return *owner_->window();
}

} // namespace vantrel

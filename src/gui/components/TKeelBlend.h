#pragma once

#include <QColor>
#include <QObject>

class QWidget;

namespace vantrel {

// The fade component: makes the window of its owner translucent through the window's opacity.
// Every property acts at once; while _Active is off the window stays fully opaque. The loading
// window uses one to fade itself out, one FadeOutStep per tick of its fade timer.
class TKeelBlend : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor _TransparentColor READ TransparentColor WRITE set_TransparentColor)
    Q_PROPERTY(int _Opacity READ Opacity WRITE set_Opacity)
    Q_PROPERTY(TBlendType _BlendType READ BlendType WRITE set_BlendType)
    Q_PROPERTY(bool _Active READ Active WRITE set_Active)

public:
    // Only Alpha makes the window translucent. Window opacity offers no colour keying, so
    // ColorKey, like Opaque, shows the window fully opaque.
    enum class TBlendType { ColorKey, Alpha, Opaque };
    Q_ENUM(TBlendType)

    static constexpr int kTransparent = 0;
    static constexpr int kOpaque = 255;

    // The component acts on the top-level window of its owner, which also owns it.
    explicit TKeelBlend(QWidget* owner);

    QColor TransparentColor() const { return transparentColor_; }
    // The key colour of ColorKey; kept for the windows that set it, without effect on screen.
    void set_TransparentColor(const QColor& color);
    int Opacity() const { return opacity_; }
    // 0 is invisible, 255 opaque; values outside are clamped to that range.
    void set_Opacity(int opacity);
    TBlendType BlendType() const { return blendType_; }
    void set_BlendType(TBlendType type);
    bool Active() const { return active_; }
    // On: the window shows _Opacity as the blend type says. Off: the window is fully opaque.
    void set_Active(bool active);

    // One step of a fade-out: switches the blend on if it is off and lowers _Opacity by amount
    // (> 0). Once _Opacity is down to 0 the fade is over: the window is hidden, the blend switched
    // off and _Opacity set back to 255, so the window shows opaque when it is next shown, and
    // true is returned.
    bool FadeOutStep(int amount);

private:
    // Hands the window the opacity that the properties call for.
    void Apply();
    QWidget& Window() const;

    QWidget* owner_;
    QColor transparentColor_{Qt::black};
    int opacity_ = kOpaque;
    TBlendType blendType_ = TBlendType::ColorKey;
    bool active_ = false;
};

} // namespace vantrel

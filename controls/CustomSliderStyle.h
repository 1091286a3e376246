#pragma once
#include <QProxyStyle>

class QStyleOptionSlider;

// The volume popup's slider: a thin rounded groove filled from the bottom up to a round handle.
class CustomSliderStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kGrooveWidth = 6;
    static constexpr int kHandleDiameter = 16;
    static constexpr int kGrooveMargin = 12;

    CustomSliderStyle() = default;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sc,
                         const QWidget* widget = nullptr) const override;

    struct Geometry {
        QRect groove;
        QRectF handle;
    };
    // Pure: the groove and handle of a vertical slider option.
    static Geometry geometry(const QStyleOptionSlider& option);
};

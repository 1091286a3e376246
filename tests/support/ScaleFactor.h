#pragma once
// Tests that run the library at a scale factor put it back at 1 when they end, pass or fail.
#include "logic/QvLogic.h"

#include <QTest>

class ScaleFactorScope {
public:
    explicit ScaleFactorScope(double factor) { QvLogic::setScaleFactor(factor); }
    ~ScaleFactorScope() { QvLogic::setScaleFactor(1.0); }
    ScaleFactorScope(const ScaleFactorScope&) = delete;
    ScaleFactorScope& operator=(const ScaleFactorScope&) = delete;
};

// The rows of a test that runs at factor 1 and 2: a "factor" column, rows "x1" and "x2".
inline void addScaleFactorRows()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("x1") << 1.0;
    QTest::newRow("x2") << 2.0;
}

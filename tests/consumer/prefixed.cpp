// The prefixed include form, as a client with headers of the same names writes it.
#include <QvCommonUI/LeftBar.h>
#include <QvCommonUI/TimeLine.h>

#include <cstring>

bool prefixedFormLinks()
{
    return std::strcmp(LeftBar::staticMetaObject.className(), "LeftBar") == 0
        && TimeLine::staticMetaObject.inherits(&QWidget::staticMetaObject);
}

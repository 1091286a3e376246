// A client of the installed package: builds the exported widgets and runs their meta-objects.
#include <MemBufferTimeLine.h>
#include <SimpleTimeLine.h>
#include <TimeLine.h>

#include <QApplication>

bool prefixedFormLinks();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SimpleTimeLine line(nullptr);
    line.resize(400, 60);
    line.updateTimeRange(0);
    const bool ok = line.inherits("TimeLine") && line.pixelPrecision() == 300000 / 400 && prefixedFormLinks();
    return ok ? 0 : 1;
}

// Draws placeholder skin pictures so that the named files exist without shipping art.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>
#ifdef QV_SKIN_ICONS
#include <QDirIterator>
#include <QSvgRenderer>
#endif

namespace {

QImage drawPicture(const QSize& size, const QColor& color, const QString& name, int frame)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(frame ? color.lighter(140) : color);
    const qreal r = qMin(size.width(), size.height()) / 5.0;
    p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    if (size.width() >= 12 && size.height() >= 12) {
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(qMax(8, size.height() / 2));
        p.setFont(f);
        p.drawText(img.rect(), Qt::AlignCenter, name.left(1).toUpper());
    }
    return img;
}

// A minimal GIF writer: two colours, codes kept at 3 bits by clearing the table
// after every two pixels, which any decoder reads.
void appendFrame(QByteArray& out, const QSize& size, const QImage& img, const QColor& on)
{
    out.append("\x21\xF9\x04\x04\x32\x00\x00\x00", 8); // graphic control: 500 ms
    out.append('\x2C');
    const auto le16 = [&out](int v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    le16(0);
    le16(0);
    le16(size.width());
    le16(size.height());
    out.append('\x00');
    out.append('\x02'); // LZW minimum code size
    QByteArray data;
    quint32 bits = 0;
    int nbits = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << nbits;
        nbits += 3;
        while (nbits >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            nbits -= 8;
        }
    };
    int n = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            if (n % 2 == 0)
                put(4);
            put(QColor(img.pixel(x, y)).rgb() == on.rgb() ? 1 : 0);
            ++n;
        }
    put(5);
    if (nbits > 0)
        data.append(char(bits & 0xFF));
    for (int i = 0; i < data.size(); i += 255) {
        const QByteArray chunk = data.mid(i, 255);
        out.append(char(chunk.size()));
        out.append(chunk);
    }
    out.append('\x00');
}

bool writeGif(const QString& path, const QSize& size, const QColor& color)
{
    QByteArray out("GIF89a");
    const auto le16 = [&out](int v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    le16(size.width());
    le16(size.height());
    out.append('\x80');
    out.append('\x00');
    out.append('\x00'); // 2-entry global table
    out.append("\xFF\xFF\xFF", 3);
    out.append(char(color.red()));
    out.append(char(color.green()));
    out.append(char(color.blue()));
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop forever
    for (int frame = 0; frame < 2; ++frame) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        const int d = qMin(size.width(), size.height()) / 3;
        const QPoint c = frame ? QPoint(size.width() - d, size.height() / 2) : QPoint(d, size.height() / 2);
        p.drawRect(QRect(c - QPoint(d / 2, d / 2), QSize(d, d)));
        p.end();
        appendFrame(out, size, img, color);
    }
    out.append('\x3B');
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

struct IconRule {
    QRegularExpression pattern;
    QString icon;
    qreal rotation = 0;
};

QList<IconRule> readIconRules(const QString& path)
{
    QList<IconRule> rules;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rules;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.size() < 2)
            continue;
        rules.append({QRegularExpression(QRegularExpression::wildcardToRegularExpression(w.at(0))), w.at(1),
                      w.value(2).toDouble()});
    }
    return rules;
}

#ifdef QV_SKIN_ICONS
// The theme's SVG files by icon name.
QHash<QString, QString> indexTheme(const QString& dir)
{
    QHash<QString, QString> files;
    QDirIterator it(dir, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(QFileInfo(file).completeBaseName(), file);
    }
    return files;
}

// The theme icon in the picture's colour, centred, on a transparent ground.
QImage drawIcon(const QString& svgFile, const QSize& size, const QColor& color, qreal rotation)
{
    QSvgRenderer svg(svgFile);
    if (!svg.isValid())
        return QImage();
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(size.width(), size.height());
    p.translate(size.width() / 2.0, size.height() / 2.0);
    p.rotate(rotation);
    svg.render(&p, QRectF(-side / 2, -side / 2, side, side));
    p.resetTransform();
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(img.rect(), color);
    return img;
}
#endif

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 5) {
        QTextStream(stderr) << "usage: qvskingen LIST OUTDIR [ICON-RULES THEME-DIR]\n";
        return 2;
    }
    const QList<IconRule> rules = argc == 5 ? readIconRules(QString::fromLocal8Bit(argv[3])) : QList<IconRule>();
#ifdef QV_SKIN_ICONS
    const QHash<QString, QString> theme
        = argc == 5 ? indexTheme(QString::fromLocal8Bit(argv[4])) : QHash<QString, QString>();
#endif
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    const QDir out(QString::fromLocal8Bit(argv[2]));
    int failures = 0;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList wh = f.value(1, QStringLiteral("16x16")).split(QLatin1Char('x'));
        const QSize size(qMax(1, wh.value(0).toInt()), qMax(1, wh.value(1).toInt()));
        const QColor color(f.value(2, QStringLiteral("#8C9BB5")));
        const QString path = out.filePath(f.at(0));
        QDir().mkpath(QFileInfo(path).absolutePath());
        bool ok;
        if (path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
            ok = writeGif(path, size, color);
        else {
            const QString base = QFileInfo(path).completeBaseName();
            QImage img;
#ifdef QV_SKIN_ICONS
            for (const IconRule& rule : rules) {
                if (!rule.pattern.match(base).hasMatch())
                    continue;
                if (theme.contains(rule.icon))
                    img = drawIcon(theme.value(rule.icon), size, color, rule.rotation);
                break;
            }
#endif
            if (img.isNull())
                img = drawPicture(size, color, base, 0);
            ok = img.save(path);
        }
        if (!ok) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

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

// Fallback picture: a rounded tile with the first letter of the name. A nonzero frame gives a
// lighter tile. The corner radius is a fifth of the shorter side, so 20x10 gets 2.
QImage drawPicture(const QSize& size, const QColor& color, const QString& name, int frame)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before the antialiased edges blend
    // with it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(frame ? color.lighter(140) : color);
    const qreal r = qMin(size.width(), size.height()) / 5.0;
    p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    // Smaller pictures get no letter, because the font never goes below 8 pixels.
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
    // The length is passed explicitly because the block contains zero bytes, which would end a
    // plain C string early.
    out.append("\x21\xF9\x04\x04\x32\x00\x00\x00", 8); // graphic control: 500 ms
    out.append('\x2C');
    // GIF stores numbers low byte first: 300 is written as 0x2C, 0x01.
    const auto le16 = [&out](int v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    le16(0);
    le16(0);
    le16(size.width());
    le16(size.height());
    out.append('\x00');
    // A minimum size of 2 reserves code 4 for "clear table" and 5 for "end of data", and makes the
    // first codes 3 bits wide. The put() calls below rely on all three.
    out.append('\x02'); // LZW minimum code size
    QByteArray data;
    quint32 bits = 0;
    int nbits = 0;
    // Packs 3-bit codes from the lowest bit up and moves out each full byte. Codes 4, 1, 0 give 4
    // + (1 << 3) = 12 in 9 bits: the byte 0x0C goes out and one bit waits for the next code.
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
            // After a clear, the decoder's first new entry is 6, and two pixels add no more than
            // that one, so it never widens its codes to 4 bits. Pixels 0, 1, 1, 0 become codes 4,
            // 0, 1, 4, 1, 0, 5.
            if (n % 2 == 0)
                put(4);
            // Index 1 needs an exact match with the drawing colour; whatever else is in the image
            // becomes index 0. The indexes follow the order of the colour table in writeGif().
            put(QColor(img.pixel(x, y)).rgb() == on.rgb() ? 1 : 0);
            ++n;
        }
    put(5);
    if (nbits > 0)
        data.append(char(bits & 0xFF));
    // A block's length must fit in one byte, so 600 bytes are split into 255, 255 and 90. The loop
    // never writes an empty block, which a decoder would take for the terminator appended after
    // it.
    for (int i = 0; i < data.size(); i += 255) {
        const QByteArray chunk = data.mid(i, 255);
        out.append(char(chunk.size()));
        out.append(chunk);
    }
    out.append('\x00');
}

// Builds a two-frame animation in memory, with a square that jumps between left and right, then
// writes it in one go. Returns false if the file can't be opened or is written short. The folder
// must already exist; main() creates it.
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
    // White is entry 0 and the drawing colour entry 1, as appendFrame() expects.
    out.append("\xFF\xFF\xFF", 3);
    out.append(char(color.red()));
    out.append(char(color.green()));
    out.append(char(color.blue()));
    // The zero bytes inside this block again need an explicit length: 3 + 11 + 5 = 19.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop forever
    for (int frame = 0; frame < 2; ++frame) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // For 30x12 the square is 4 wide and its centre is at x = 4, then x = 26. A side under 3
        // pixels gives d = 0 and leaves the frames plain white.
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

// Pictures drawn here rather than taken from the theme, for the controls whose look is their
// meaning: the three states of a check box, a radio mark, a check mark and the tree arrows.
QImage drawShape(const QString& shape, int count, const QSize& size, const QColor& color)
{
    // The result is a null image for an unknown shape name, which main() takes as the sign to draw
    // the plain tile instead.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(size.width(), size.height());
    // The largest centred square, so shapes keep their proportions: 40x16 gives a 16-pixel box
    // starting at x = 12.
    const QRectF box((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
    // Whole-pixel strokes, so the picture's colour is there unblended where suites look for it.
    const qreal pen = qMax<qreal>(2.0, qRound(side / 5.3));
    // A stroke is centred on its path, so the path is inset by half the pen plus half a pixel. On
    // a 16-pixel side the pen is 3 and the inset 2, which puts the stroke between 0.5 and 3.5
    // pixels from the edge.
    const QRectF inner = box.adjusted(pen / 2 + 0.5, pen / 2 + 0.5, -pen / 2 - 0.5, -pen / 2 - 0.5);
    const auto tick = [&](const QColor& c) {
        QPen tp(c, side / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(tp);
        p.setBrush(Qt::NoBrush);
        const auto at = [&box](qreal x, qreal y) { return box.topLeft() + QPointF(x * box.width(), y * box.height()); };
        // Below and right of the centre, so the middle of the picture keeps the picture's colour.
        p.drawPolyline(QPolygonF({at(0.25, 0.62), at(0.42, 0.78), at(0.80, 0.44)}));
    };
    const auto disc = [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    };
    const auto glyph = [&](const QString& text) {
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(qMax(8, int(side * 0.7)));
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, text);
    };
    if (shape == QLatin1String("box") || shape == QLatin1String("box-partial")) {
        p.setPen(QPen(color, pen));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(inner, 1, 1);
        if (shape == QLatin1String("box-partial")) {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            // Rounded to keep the filled square on whole pixels of the box: side 16 gives a margin
            // of 5 and a 6-pixel square.
            const qreal m = qRound(side * 0.3);
            p.drawRect(box.adjusted(m, m, -m, -m));
        }
    } else if (shape == QLatin1String("box-checked") || shape == QLatin1String("check")) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), side / 6.0, side / 6.0);
        tick(Qt::white);
    } else if (shape == QLatin1String("info")) {
        disc();
        glyph(QStringLiteral("i"));
    } else if (shape == QLatin1String("warn")) {
        disc();
        glyph(QStringLiteral("!"));
    } else if (shape == QLatin1String("done")) {
        disc();
        tick(Qt::white);
    } else if (shape == QLatin1String("triangle-up") || shape == QLatin1String("triangle-down")) {
        // The whole picture, however wide.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        const qreal w = size.width();
        const qreal h = size.height();
        if (shape == QLatin1String("triangle-up"))
            p.drawPolygon(QPolygonF({QPointF(0, h), QPointF(w, h), QPointF(w / 2, 0)}));
        else
            p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(w, 0), QPointF(w / 2, h)}));
    } else if (shape == QLatin1String("radio") || shape == QLatin1String("radio-checked")) {
        p.setPen(QPen(color, pen));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(inner);
        if (shape == QLatin1String("radio-checked")) {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            const qreal m = side * 0.3;
            p.drawEllipse(box.adjusted(m, m, -m, -m));
        }
    } else if (shape == QLatin1String("arrow-down") || shape == QLatin1String("arrow-right")) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        const QPointF c = box.center();
        const qreal r = side * 0.38;
        if (shape == QLatin1String("arrow-down"))
            p.drawPolygon(QPolygonF({c + QPointF(-r, -r / 2), c + QPointF(r, -r / 2), c + QPointF(0, r * 0.7)}));
        else
            p.drawPolygon(QPolygonF({c + QPointF(-r / 2, -r), c + QPointF(-r / 2, r), c + QPointF(r * 0.7, 0)}));
    } else if (shape == QLatin1String("fill")) {
        img.fill(color);
    } else if (shape == QLatin1String("grid") || shape == QLatin1String("columns") || shape == QLatin1String("rows")) {
        // The outline of a screen split into count windows.
        const int n = qMax(1, count);
        int cols = n;
        int rows = 1;
        if (shape == QLatin1String("grid")) {
            cols = 1;
            // Finds the smallest number of columns whose square holds n, then rounds the rows up.
            // Five windows give 3 columns and (5 + 2) / 3 = 2 rows, so one cell is spare.
            while (cols * cols < n)
                ++cols;
            rows = (n + cols - 1) / cols;
        } else if (shape == QLatin1String("rows")) {
            cols = 1;
            rows = n;
        }
        const qreal w = 2;
        p.setPen(QPen(color, w));
        p.setBrush(Qt::NoBrush);
        const QRectF r = box.adjusted(w / 2 + 1, w / 2 + 1, -w / 2 - 1, -w / 2 - 1);
        p.drawRect(r);
        // Starts at 1 because the outline already draws the outer edges; 3 columns need two
        // dividers.
        for (int c = 1; c < cols; ++c)
            p.drawLine(QPointF(r.left() + r.width() * c / cols, r.top()),
                       QPointF(r.left() + r.width() * c / cols, r.bottom()));
        for (int k = 1; k < rows; ++k)
            p.drawLine(QPointF(r.left(), r.top() + r.height() * k / rows),
                       QPointF(r.right(), r.top() + r.height() * k / rows));
    } else {
        return QImage();
    }
    return img;
}

// One line of the rules file: pictures whose base name matches the pattern are drawn with the
// icon, which is a theme icon name or, after a leading "@", a shape for drawShape().
struct IconRule {
    QRegularExpression pattern;
    QString icon;
    // Degrees for a theme icon; for an "@" shape main() passes its whole part as the window count.
    qreal rotation = 0;
};

// Keeps the order of the file, which matters because main() uses the first rule that matches. A
// file that can't be opened gives an empty list, so the pictures then fall back to tiles.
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
        // The converted wildcard is anchored: "check*" matches "check_on" but not "uncheck". A
        // missing third field reads as an empty string and becomes 0.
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
        // Names are indexed without their folder, so a later file with the same base name replaces
        // the earlier one.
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
    // The origin moves to the centre so that the rotation turns the icon about its middle.
    p.translate(size.width() / 2.0, size.height() / 2.0);
    p.rotate(rotation);
    svg.render(&p, QRectF(-side / 2, -side / 2, side, side));
    // The fill below uses image coordinates, so the shift and rotation must be undone first.
    p.resetTransform();
    // SourceIn keeps the new colour only where the icon left opacity, so the icon's own colours
    // vanish while its outline and soft edges stay.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(img.rect(), color);
    return img;
}
#endif

} // namespace

// Reads the list line by line and draws one picture for each entry. Returns 2 for a wrong argument
// count, 1 if the list or manifest can't be opened or a picture failed, and otherwise 0.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3 || argc > 5) {
        QTextStream(stderr) << "usage: qvskingen LIST OUTDIR [ICON-RULES [THEME-DIR]]\n";
        return 2;
    }
    const QList<IconRule> rules = argc >= 4 ? readIconRules(QString::fromLocal8Bit(argv[3])) : QList<IconRule>();
#ifdef QV_SKIN_ICONS
    const QHash<QString, QString> theme
        = argc == 5 ? indexTheme(QString::fromLocal8Bit(argv[4])) : QHash<QString, QString>();
#endif
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // The folder has to exist before the manifest can be opened in it.
    QDir().mkpath(out.absolutePath());
    // How each picture was drawn, for the tests: "<path> icon <name>", "shape <name>", "tile" or
    // "movie".
    QFile manifest(out.filePath(QStringLiteral("manifest.txt")));
    if (!manifest.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return 1;
    QTextStream how(&manifest);
    int failures = 0;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // An entry is "path WIDTHxHEIGHT colour", with the last two optional. A missing size means
        // 16x16; a bare "24" has no height, which reads as 0 and is raised to 1, giving 24x1.
        const QStringList wh = f.value(1, QStringLiteral("16x16")).split(QLatin1Char('x'));
        const QSize size(qMax(1, wh.value(0).toInt()), qMax(1, wh.value(1).toInt()));
        const QColor color(f.value(2, QStringLiteral("#8C9BB5")));
        const QString path = out.filePath(f.at(0));
        // The path in the list may name subfolders, and saving doesn't create them.
        QDir().mkpath(QFileInfo(path).absolutePath());
        bool ok;
        QString drawnAs = QStringLiteral("tile");
        if (path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) {
            ok = writeGif(path, size, color);
            drawnAs = QStringLiteral("movie");
        } else {
            // Only the folder and the last suffix are dropped, so "a/play.on.png" is matched
            // against the rules as "play.on".
            const QString base = QFileInfo(path).completeBaseName();
            QImage img;
            for (const IconRule& rule : rules) {
                if (!rule.pattern.match(base).hasMatch())
                    continue;
                if (rule.icon.startsWith(QLatin1Char('@'))) {
                    img = drawShape(rule.icon.mid(1), int(rule.rotation), size, color);
                    if (!img.isNull())
                        drawnAs = QStringLiteral("shape ") + rule.icon.mid(1);
                }
#ifdef QV_SKIN_ICONS
                else if (theme.contains(rule.icon)) {
                    img = drawIcon(theme.value(rule.icon), size, color, rule.rotation);
                    if (!img.isNull())
                        drawnAs = QStringLiteral("icon ") + rule.icon;
                }
#endif
                // The first matching rule ends the search even if it produced no image, so later
                // rules are not tried as a substitute.
                break;
            }
            // drawnAs changes only when a shape or icon was really drawn, so it still says "tile"
            // here.
            if (img.isNull())
                img = drawPicture(size, color, base, 0);
            ok = img.save(path);
        }
        how << f.at(0) << ' ' << drawnAs << '\n';
        // A failed picture is reported and counted, but the rest of the list is still drawn.
        if (!ok) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

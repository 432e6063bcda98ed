// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for a whole pellorin-cli render: the least a Qt program does
// to write a picture. It starts a GUI application on the offscreen platform,
// fills a square picture of SIZE pixels, writes one line of text and encodes
// it as a PNG file at the same zlib level the tool uses by default.
//
// usage: pellorin_minimal_png SIZE OUT.png
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const int side = std::stoi(argv[1]);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.drawText(10, side - 10, QStringLiteral("Area: 320 x 320 cm"));
    }
    QImageWriter writer(QString::fromLocal8Bit(argv[2]), "png");
    writer.setQuality(89); // zlib level 1
    return writer.write(image) ? 0 : 1;
}

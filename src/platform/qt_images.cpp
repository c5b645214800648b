/*
 * Copies an icon pixel by pixel into a Qt image whose colours are not premultiplied by alpha.
 */
#include "platform/qt_images.h"

QImage ToQImage(const TIcon& icon) {
    QImage image(icon.Width(), icon.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < icon.Height(); ++y) {
        for (int x = 0; x < icon.Width(); ++x) image.setPixel(x, y, icon.Pixel(x, y));
    }
    return image;
}

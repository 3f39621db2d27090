#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

class QPainter;
class QRegion;

namespace vantrel {

// A GIF picture as an image of palette indices (QImage::Format_Indexed8, a quarter of the memory
// of 32-bit pixels) with the GIF's colour table, its transparent entry clear: no image plugin is
// loaded for it and no worker thread starts. Bytes that are no picture give a null image and one
// line on standard error that names the picture and what is wrong with it.
QImage IndexedPicture(QByteArrayView gif, const QString& name);

// The same for a picture compiled into the program as a resource, such as ":/vantrel/frame.gif".
QByteArray ResourceBytes(const QString& path);
QImage IndexedPictureResource(const QString& path);

// Draws the part of an indexed picture that lies in `region`, at its own size from the painter's
// origin. Qt's raster engine has no direct path for indexed pixels: it converts them on every
// paint, and hands a region of more than about a hundred rows to its thread pool, as it does for
// any image under a clip that the opaque controls cut into pieces. So each rectangle of the region
// is looked up in the colour table here, into 32-bit pixels that the engine blends at once.
void DrawIndexedPicture(QPainter& painter, const QImage& picture, const QRegion& region);

}  // namespace vantrel

#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace vantrel {

// A GIF picture as an image of palette indices (QImage::Format_Indexed8) with the GIF's colour
// table, its transparent entry clear: the raster engine draws it as it is, so no image plugin is
// loaded, no format conversion runs and no worker thread starts. Bytes that are no picture give a
// null image and one line on standard error that names the picture and what is wrong with it.
QImage IndexedPicture(QByteArrayView gif, const QString& name);

// The same for a picture compiled into the program as a resource, such as ":/vantrel/frame.gif".
QByteArray ResourceBytes(const QString& path);
QImage IndexedPictureResource(const QString& path);

}  // namespace vantrel

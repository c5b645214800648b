// Images of the layer as Qt images.
#pragma once

#include <QImage>

#include "platform/images.h"

QImage ToQImage(const TIcon& icon);

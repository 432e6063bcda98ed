// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "documents/EncodedImage.h"

#include <QImage>
#include <string>
#include <vector>

namespace pellorin {

// The guide's piece pictures as GIF files, kept from one guide to the next:
// they depend only on the catalogue, the view centre and the background
// picture (their colours and size are fixed), and are drawn and encoded
// again only when one of these changed.
class PiecePictureCache {
public:
    // One GIF file per catalogue row of `rows`, in their order.
    const std::vector<EncodedImage>& pictures(const PieceTable& catalogue,
                                              const std::vector<int>& rows, float centreX,
                                              float centreY, const QImage& background);

private:
    struct Inputs {
        std::vector<std::string> codes;
        std::uint64_t catalogue = 0; // the geometry they are drawn in
        float centreX = 0.0F;
        float centreY = 0.0F;
        qint64 background = 0; // the picture's cache key: it changes with every change
        bool operator==(const Inputs&) const = default;
    };

    bool filled_ = false;
    Inputs inputs_;
    std::vector<EncodedImage> pictures_;
};

} // namespace pellorin

// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/GifWriter.h"

#include <algorithm>
#include <array>
#include <gif_lib.h>
#include <limits>
#include <vector>

namespace pellorin {
namespace {

constexpr std::size_t maxColours = 256;
constexpr std::size_t exactColours = 128; // kept exactly when there are more than 256
constexpr int maxGifSide = std::numeric_limits<std::uint16_t>::max();

struct ColourCount {
    QRgb colour = 0;
    std::uint64_t count = 0;
};

int channel(QRgb c, int which) {
    switch (which) {
    case 0:
        return qRed(c);
    case 1:
        return qGreen(c);
    default:
        return qBlue(c);
    }
}

// The colours of a picture in one flat table with open addressing, each with
// its pixel count and, once the palette is made, its palette index. A plan's
// pictures have a few hundred to a few thousand colours; a hash map's nodes
// cost more than looking them up.
class ColourTable {
public:
    ColourTable() { rehash(1024); }

    void add(QRgb opaque, std::uint64_t pixels) {
        std::size_t i = slot(opaque);
        if (keys_[i] != opaque) {
            if (2 * (used_ + 1) > keys_.size()) {
                rehash(2 * keys_.size());
                i = slot(opaque);
            }
            keys_[i] = opaque;
            ++used_;
        }
        counts_[i] += pixels;
    }

    // Of a colour added before.
    std::uint8_t& index(QRgb opaque) { return indices_[slot(opaque)]; }

    template <typename F> void forEach(F f) const {
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i] != empty) {
                f(keys_[i], counts_[i]);
            }
        }
    }
    std::size_t size() const { return used_; }

private:
    static constexpr QRgb empty = 0; // never an opaque colour

    // Where the colour is, or the empty place it would take.
    std::size_t slot(QRgb opaque) const {
        const std::size_t mask = keys_.size() - 1;
        std::size_t i = ((opaque * 0x9E3779B1U) >> 8) & mask;
        while (keys_[i] != opaque && keys_[i] != empty) {
            i = (i + 1) & mask;
        }
        return i;
    }

    void rehash(std::size_t size) {
        std::vector<QRgb> keys(size, empty);
        std::vector<std::uint64_t> counts(size, 0);
        keys.swap(keys_);
        counts.swap(counts_);
        indices_.assign(size, 0);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] != empty) {
                const std::size_t j = slot(keys[i]);
                keys_[j] = keys[i];
                counts_[j] = counts[i];
            }
        }
    }

    std::vector<QRgb> keys_;
    std::vector<std::uint64_t> counts_;
    std::vector<std::uint8_t> indices_;
    std::size_t used_ = 0;
};

// Counts the colours of the picture into the table.
void countColours(const QImage& rgb, ColourTable& table) {
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const QRgb* const end = line + width;
        // Plans are mostly runs of one colour: count runs, not pixels.
        for (const QRgb* run = line; run != end;) {
            const QRgb c = *run;
            const QRgb* next = run + 1;
            while (next != end && *next == c) {
                ++next;
            }
            table.add(c | 0xFF000000U, static_cast<std::uint64_t>(next - run));
            run = next;
        }
    }
}

// The colours with their pixel counts, most frequent first (equal counts by
// colour value, so the order is always the same).
std::vector<ColourCount> byFrequency(const ColourTable& table) {
    std::vector<ColourCount> colours;
    colours.reserve(table.size());
    table.forEach([&](QRgb colour, std::uint64_t count) { colours.push_back({colour, count}); });
    std::sort(colours.begin(), colours.end(), [](const ColourCount& a, const ColourCount& b) {
        return a.count != b.count ? a.count > b.count : a.colour < b.colour;
    });
    return colours;
}

struct Box {
    std::size_t begin = 0;
    std::size_t end = 0;
    int widestChannel = 0;
    int range = 0;
};

Box measure(const std::vector<ColourCount>& colours, std::size_t begin, std::size_t end) {
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
        for (int k = 0; k < 3; ++k) {
            const int v = channel(colours[i].colour, k);
            low[static_cast<std::size_t>(k)] = std::min(low[static_cast<std::size_t>(k)], v);
            high[static_cast<std::size_t>(k)] = std::max(high[static_cast<std::size_t>(k)], v);
        }
    }
    Box box{begin, end, 0, -1};
    for (int k = 0; k < 3; ++k) {
        const int range = high[static_cast<std::size_t>(k)] - low[static_cast<std::size_t>(k)];
        if (range > box.range) {
            box.range = range;
            box.widestChannel = k;
        }
    }
    return box;
}

// Up to `boxCount` colours standing for `colours`: the boxes of a median cut,
// each split across its widest channel at the pixel-weighted median.
std::vector<QRgb> medianCut(std::vector<ColourCount> colours, std::size_t boxCount) {
    std::vector<Box> boxes;
    if (!colours.empty() && boxCount > 0) {
        boxes.push_back(measure(colours, 0, colours.size()));
    }
    while (boxes.size() < boxCount) {
        auto widest = boxes.end();
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            if (it->end - it->begin >= 2 && (widest == boxes.end() || it->range > widest->range)) {
                widest = it;
            }
        }
        if (widest == boxes.end() || widest->range == 0) {
            break;
        }
        const Box box = *widest;
        const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
        std::sort(first, last, [k = box.widestChannel](const ColourCount& a, const ColourCount& b) {
            return channel(a.colour, k) < channel(b.colour, k);
        });
        std::uint64_t total = 0;
        for (auto it = first; it != last; ++it) {
            total += it->count;
        }
        std::size_t split = box.begin + 1;
        std::uint64_t below = colours[box.begin].count;
        while (split + 1 < box.end && 2 * below < total) {
            below += colours[split].count;
            ++split;
        }
        *widest = measure(colours, box.begin, split);
        boxes.push_back(measure(colours, split, box.end));
    }
    std::vector<QRgb> representatives;
    for (const Box& box : boxes) {
        std::array<std::uint64_t, 3> sum{};
        std::uint64_t count = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int k = 0; k < 3; ++k) {
                sum[static_cast<std::size_t>(k)] +=
                    colours[i].count * static_cast<std::uint64_t>(channel(colours[i].colour, k));
            }
            count += colours[i].count;
        }
        const auto mean = [&](int k) {
            return static_cast<int>((sum[static_cast<std::size_t>(k)] + count / 2) / count);
        };
        representatives.push_back(qRgb(mean(0), mean(1), mean(2)));
    }
    return representatives;
}

// The nearest palette colour by squared distance, the first in the palette
// of equally near ones. The palette is kept sorted by red, and the search
// goes out from the colour's red in both directions until the red
// difference alone is farther than the best found: the rare antialiased
// shades of a plan are many, and most of the palette is far from each.
class NearestColour {
public:
    explicit NearestColour(const std::vector<QRgb>& palette) {
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const QRgb c = palette[i];
            byRed_.push_back({qRed(c), qGreen(c), qBlue(c), static_cast<std::uint8_t>(i)});
        }
        std::sort(byRed_.begin(), byRed_.end(), [](const Entry& a, const Entry& b) {
            return a.r != b.r ? a.r < b.r : a.index < b.index;
        });
    }

    std::uint8_t operator()(QRgb c) const {
        const int r = qRed(c), g = qGreen(c), b = qBlue(c);
        int best = std::numeric_limits<int>::max();
        std::uint8_t bestIndex = 0;
        const auto visit = [&](const Entry& e) {
            const int dr = e.r - r, dg = e.g - g, db = e.b - b;
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < best || (distance == best && e.index < bestIndex)) {
                best = distance;
                bestIndex = e.index;
            }
        };
        const auto start = std::lower_bound(byRed_.begin(), byRed_.end(), r,
                                            [](const Entry& e, int red) { return e.r < red; });
        for (auto it = start; it != byRed_.end() && (it->r - r) * (it->r - r) <= best; ++it) {
            visit(*it);
        }
        for (auto it = start; it != byRed_.begin();) {
            --it;
            if ((r - it->r) * (r - it->r) > best) {
                break;
            }
            visit(*it);
        }
        return bestIndex;
    }

private:
    struct Entry {
        int r, g, b;
        std::uint8_t index;
    };
    std::vector<Entry> byRed_;
};

int appendToBytes(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

std::string gifError(int code) {
    const char* text = GifErrorString(code);
    return text != nullptr ? std::string(text) : "GIF error " + std::to_string(code);
}

} // namespace

IndexedPicture indexedPicture(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    IndexedPicture picture;
    picture.width = rgb.width();
    picture.height = rgb.height();
    ColourTable table;
    countColours(rgb, table);
    const std::vector<ColourCount> colours = byFrequency(table);

    if (colours.size() <= maxColours) {
        for (const ColourCount& c : colours) {
            table.index(c.colour) = static_cast<std::uint8_t>(picture.palette.size());
            picture.palette.push_back(c.colour);
        }
    } else {
        for (std::size_t i = 0; i < exactColours; ++i) {
            table.index(colours[i].colour) = static_cast<std::uint8_t>(i);
            picture.palette.push_back(colours[i].colour);
        }
        const std::vector<ColourCount> rest(colours.begin() + exactColours, colours.end());
        for (const QRgb c : medianCut(rest, maxColours - exactColours)) {
            picture.palette.push_back(c);
        }
        const NearestColour nearest(picture.palette);
        for (const ColourCount& c : rest) {
            table.index(c.colour) = nearest(c.colour);
        }
    }

    picture.indices.resize(static_cast<std::size_t>(picture.width) *
                           static_cast<std::size_t>(picture.height));
    // One look-up per run of equal pixels; every colour is in the table, as
    // it was counted from the same picture.
    std::uint8_t* out = picture.indices.data();
    for (int y = 0; y < picture.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const QRgb* const end = line + picture.width;
        for (const QRgb* run = line; run != end;) {
            const QRgb c = *run;
            const QRgb* next = run + 1;
            while (next != end && *next == c) {
                ++next;
            }
            out = std::fill_n(out, next - run, table.index(c | 0xFF000000U));
            run = next;
        }
    }
    return picture;
}

EncodedImage encodeGif(const QImage& image) {
    if (image.isNull()) {
        return {{}, "the picture is empty"};
    }
    if (image.width() > maxGifSide || image.height() > maxGifSide) {
        return {{}, "the picture is larger than a GIF file can hold"};
    }
    IndexedPicture picture = indexedPicture(image);
    int mapSize = 2; // the smallest colour table
    while (static_cast<std::size_t>(mapSize) < picture.palette.size()) {
        mapSize *= 2;
    }
    std::vector<GifColorType> colours(static_cast<std::size_t>(mapSize), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < picture.palette.size(); ++i) {
        const QRgb c = picture.palette[i];
        colours[i] =
            GifColorType{static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                         static_cast<GifByteType>(qBlue(c))};
    }

    EncodedImage out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out.bytes, appendToBytes, &error);
    if (gif == nullptr) {
        return {{}, gifError(error)};
    }
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
    const bool haveMap = map != nullptr;
    bool ok = haveMap && EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    ok = ok && EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < picture.height; ++y) {
        GifPixelType* row = picture.indices.data() +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
        ok = EGifPutLine(gif, row, picture.width) == GIF_OK;
    }
    if (!ok) {
        error = haveMap ? gif->Error : E_GIF_ERR_NOT_ENOUGH_MEM;
    }
    // Closing writes the trailer and frees the encoder, also after an error.
    int closeError = 0;
    if (EGifCloseFile(gif, &closeError) != GIF_OK && ok) {
        ok = false;
        error = closeError;
    }
    if (!ok) {
        return {{}, gifError(error)};
    }
    return out;
}

} // namespace pellorin

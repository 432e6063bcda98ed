// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/BackgroundPicture.h"

#include "numbers/NumberText.h"
#include "storage/FileAccess.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <unistd.h>
#include <utility>

namespace pellorin::ui {

namespace {

// Qt refuses pictures of more than 128 MB of pixels, a 5800 x 5800 one, by
// default. A background may take up to a quarter of the machine's memory
// (at least 256 MB, at most the 2 GB a QImage holds).
int pictureLimitMegabytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageBytes = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 when it cannot tell; the quarter is then 0 and the clamp raises it to 256.
    // Widening before the product keeps it from overflowing where long has 32 bits. 8 GB gives
    // 2048, which is cut to 2047.
    const long long quarter = pages > 0 && pageBytes > 0
                                  ? static_cast<long long>(pages) * pageBytes / 4 / (1024 * 1024)
                                  : 0;
    return static_cast<int>(std::clamp<long long>(quarter, 256, 2047));
}

} // namespace

PictureRead readPicture(const QString& path) {
    const RegularFile opened = openRegularFile(QFile::encodeName(path).toStdString());
    if (!opened.ok()) {
        return {std::nullopt, QStringLiteral("Cannot read the picture %1: %2.")
                                  .arg(path, QString::fromStdString(opened.error))};
    }
    QFile file;
    // With AutoCloseHandle the QFile closes the descriptor once it has opened it. When open fails,
    // this function still owns the descriptor and has to close it.
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return {std::nullopt,
                QStringLiteral("Cannot read the picture %1: %2.").arg(path, file.errorString())};
    }
    // The content decides the format, so a misnamed file still loads.
    QImageReader reader(&file);
    const int limit = pictureLimitMegabytes();
    reader.setAllocationLimit(limit);
    // Asking for the size does not decode the pixels, so an oversized picture gets a message with
    // its measures. If the format cannot tell its size, the check is skipped and the reader's
    // allocation limit still applies.
    if (const QSize size = reader.size(); size.isValid() && size.width() > 0 && size.height() > 0) {
        // Four bytes a pixel, as Qt holds a picture.
        const double megabytes = 4.0 * size.width() * size.height() / (1024.0 * 1024.0);
        if (megabytes > limit) {
            // A 10000 x 10000 picture needs about 381 MB and is refused at a limit of 256. The
            // message then names 67 million pixels: 256 MB at four bytes each.
            return {std::nullopt,
                    QStringLiteral("The picture %1 is too large: %2 x %3 pixels, where this "
                                   "computer takes up to %4 million.")
                        .arg(path)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(limit * 1024 / 4 * 1024 / 1000000)};
        }
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        return {std::nullopt, QStringLiteral("Cannot read the picture %1.").arg(path)};
    }
    return {std::move(picture), {}};
}

namespace {

// Beyond this a picture would lie far outside anything the window can show.
constexpr double largestPlanValue = 1.0e6;

// Centimetres per display unit. A factor of zero or less counts as 1, so shown() never divides by
// zero.
double unitFactorOf(const ViewState& view) {
    return view.unitFactor > 0.0F ? view.unitFactor : 1.0;
}

std::string shown(double cm, const ViewState& view) {
    return plainNumber(cm / unitFactorOf(view));
}

// The bound applies to the number as typed, before it is converted to centimetres.
std::optional<double> number(const std::string& text) {
    const std::optional<double> v = strictNumber(text);
    if (!v || std::abs(*v) > largestPlanValue) {
        return std::nullopt;
    }
    return v;
}

} // namespace

ValuesRequest fitToPlanRequest(const std::optional<PictureOnPlan>& current, const ViewState& view) {
    const PictureOnPlan p =
        current.value_or(PictureOnPlan{view.viewLeft, view.viewTop, view.width()});
    // The label follows unitMode while the values follow unitFactor, so the two must agree in the
    // view.
    const std::string unit = view.unitMode != 0 ? " (in)" : " (cm)";
    return {"Fit Background to Plan",
            {"Left edge x" + unit, "Top edge y" + unit, "Width on the plan" + unit},
            {shown(p.left, view), shown(p.top, view), shown(p.width, view)}};
}

// Expects the texts in the order of fitToPlanRequest's labels. The first one that fails decides
// the message, and no partial placement is returned.
FitToPlanInput readFitToPlan(const std::vector<std::string>& texts, const ViewState& view) {
    if (texts.size() != 3) {
        return {std::nullopt, "Three values are needed."};
    }
    const auto left = number(texts[0]);
    if (!left) {
        return {std::nullopt, "The left edge must be a number."};
    }
    const auto top = number(texts[1]);
    if (!top) {
        return {std::nullopt, "The top edge must be a number."};
    }
    const auto width = number(texts[2]);
    // The edges may be zero or negative, but a picture needs some width.
    if (!width || *width <= 0.0) {
        return {std::nullopt, "The width must be a number greater than 0."};
    }
    // Undoes the division in shown(): with a factor of 2.54, 25.4 cm is shown as 10, and 10 typed
    // gives 25.4 cm again.
    const double f = unitFactorOf(view);
    return {PictureOnPlan{static_cast<float>(*left * f), static_cast<float>(*top * f),
                          static_cast<float>(*width * f)},
            {}};
}

} // namespace pellorin::ui

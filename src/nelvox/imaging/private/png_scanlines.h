#pragma once

#include "nelvox/imaging/png_chunks.h"

#include <memory>

namespace nelvox {

/// The inflated pixel data of a PNG file, as rows of samples.
class PngScanlines {
public:
    /// One stored row, and where its pixels belong: an interlaced picture's are `step` columns apart.
    struct Row {
        const std::uint8_t* samples = nullptr;
        int pixelCount = 0;
        Point first;
        int step = 1;
    };

    /// Raises an error if the picture is too large, or its data is missing, corrupt or too long. Data that
    /// ends early is made up with zeros.
    explicit PngScanlines(const PngFile& file);

    /// To be called once, before the rows are read.
    void UnfilterRows();
    /// `visit` gets a copy of each row, so it may overwrite the storage up to that row's end.
    void forEachRow(const std::function<void(const Row&)>& visit) const;
    [[nodiscard]] std::shared_ptr<std::uint8_t[]> storage() { return bytes_; }

private:
    /// An evenly spaced subset of the pixels, stored and filtered as a picture of its own.
    struct Pass {
        Point first;
        Size step;
        Size size;
        std::size_t offset = 0;
        std::size_t rowLength = 0; ///< With the filter byte that leads the row.
    };

    void addPass(const PNGHEADER& header, Point first, Size step);
    void InflateData(std::span<const std::uint8_t> compressed);

    int filterDistance_;
    std::vector<Pass> passes_;
    std::size_t byteCount_ = 0;
    std::shared_ptr<std::uint8_t[]> bytes_;
};

} // namespace nelvox

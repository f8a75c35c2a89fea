#pragma once

#include <QByteArray>
#include <QSize>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

// A JPEG of that size written from its coefficients, each block one flat
// grey: grey, or three components at full resolution (4:4:4) or with
// colour at half resolution both ways (4:2:0, subsampled); progressive or
// not, in libjpeg's own progression or in four scans (the first
// coefficient of every component, then the rest of each component);
// Huffman or arithmetic coded.
inline QByteArray flatJpeg(const QSize &size, int components, bool progressive, bool arithmetic,
                           bool subsampled = false, bool fourScans = false)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_YCbCr;
    jpeg_set_defaults(&info);
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = subsampled && c == 0 ? 2 : 1;
    static const jpeg_scan_info fourScanScript[] = {
        {3, {0, 1, 2, 0}, 0, 0, 0, 0},
        {1, {0, 0, 0, 0}, 1, 63, 0, 0},
        {1, {1, 0, 0, 0}, 1, 63, 0, 0},
        {1, {2, 0, 0, 0}, 1, 63, 0, 0},
    };
    if (progressive && fourScans && components == 3) {
        info.scan_info = fourScanScript;
        info.num_scans = 4;
    } else if (progressive) {
        jpeg_simple_progression(&info);
    }
    info.arith_code = arithmetic ? TRUE : FALSE;
    // Each component's blocks, padded to whole units of the largest
    // sampling as the library counts them.
    const int most = subsampled ? 2 : 1;
    std::vector<jvirt_barray_ptr> blocks(size_t(info.num_components));
    std::vector<JDIMENSION> columns(blocks.size());
    std::vector<JDIMENSION> rows(blocks.size());
    for (size_t c = 0; c < blocks.size(); ++c) {
        const int factor = info.comp_info[c].h_samp_factor;
        columns[c] = JDIMENSION((size.width() * factor + 8 * most - 1) / (8 * most));
        rows[c] = JDIMENSION((size.height() * factor + 8 * most - 1) / (8 * most));
        blocks[c] = (*info.mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, TRUE,
                                                     (columns[c] + JDIMENSION(factor) - 1) / JDIMENSION(factor)
                                                         * JDIMENSION(factor),
                                                     (rows[c] + JDIMENSION(factor) - 1) / JDIMENSION(factor)
                                                         * JDIMENSION(factor),
                                                     JDIMENSION(factor));
    }
    jpeg_write_coefficients(&info, blocks.data());
    for (size_t c = 0; c < blocks.size(); ++c) {
        const int factor = info.comp_info[c].h_samp_factor;
        const JDIMENSION padded = (rows[c] + JDIMENSION(factor) - 1) / JDIMENSION(factor) * JDIMENSION(factor);
        const JDIMENSION width = (columns[c] + JDIMENSION(factor) - 1) / JDIMENSION(factor) * JDIMENSION(factor);
        for (JDIMENSION row = 0; row < padded; ++row) {
            JBLOCKARRAY line = (*info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&info), blocks[c],
                                                               row, 1, TRUE);
            for (JDIMENSION column = 0; column < width; ++column)
                std::memset(line[0][column], 0, sizeof(JBLOCK));
        }
    }
    jpeg_finish_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char *>(out), int(outSize));
    jpeg_destroy_compress(&info);
    free(out);
    return bytes;
}

// Bitmap tools for chart preparation, exported as plain C functions that work from file to
// file on Windows bitmap files with 4 or 8 bits per pixel. Results are 32-bit integers: 0 for
// success and the codes listed with each function.
#pragma once

#include <cstdint>

extern "C" {

// Run-length coded copy of an uncompressed 8-bit bitmap. 0 done; -1 source not opened; -2
// destination not created; -3 not a bitmap ("BM"); -4 not 8 bits per pixel; -5 already
// compressed; -6 no memory for the row buffer; -(1000 + i) reading row i failed; -7 header not
// usable (more than 256 colours, sizes beyond the limits, or a coded size that the 32-bit size
// fields cannot hold); -11 no memory for the coded rows;
// -12 reading a row failed in the second pass. Pictures stored top-down are written bottom-up.
int32_t BmpToRle(const char* source, const char* destination);

// Uncompressed copy of a run-length coded 8-bit bitmap. 0 done; 1 when a file cannot be opened
// or created, the header does not describe an 8-bit run-length coded bitmap, the uncompressed
// size does not fit the 32-bit size fields or memory runs out; a positive count of failures
// when the coded data is damaged.
int32_t RleToBmp(const char* source, const char* destination);

// Cuts an uncompressed 4- or 8-bit bitmap into tiles named <path without extension>.RRCC
// (row and column from 1). 0 all tiles written, 1 refused source, or the code of the first
// tile that failed (as BitmapBereichAusschneiden's cut). The outs may be null.
int32_t BitmapZerlegen(const char* source, int32_t tileWidth, int32_t tileHeight,
                       int32_t* width, int32_t* height, int32_t* tileColumns, int32_t* tileRows);

// Writes the rectangle (x1, y1)-(x2, y2), both corners included, as a new bitmap. 0 written;
// -1 not opened; -2 header not readable; -3 not "BM" (or, from the cut, compressed); -4
// compressed (or, from the cut, neither 4 nor 8 bits); -5 neither 4 nor 8 bits; -6 rectangle
// outside the picture or destination not created. A cut whose image size or file size does not
// fit the 32-bit header fields gives -4.
int32_t BitmapBereichAusschneiden(const char* source, const char* destination, int32_t x1,
                                  int32_t y1, int32_t x2, int32_t y2);

// One container bitmap at a time, collecting 8-bit bitmaps into one large 8-bit bitmap.
// BmpContainer_Init gives -2 for sides out of range, also when the bitmap's image size or file
// size would not fit the 32-bit header fields.
int32_t BmpContainer_Init(int32_t width, int32_t height, const char* workFile);
int32_t BmpContainer_InsertBmp(const char* bitmap, int32_t x, int32_t y);
int32_t BmpContainer_Save(const char* destination);
int32_t BmpContainer_Free();

// Repairs a missing image size of an uncompressed bitmap. 0 image size present; 1 repaired;
// -1 not opened or not readable (or not writable), no bitmap ("BM"), or file size and pixel
// offset that give no positive image size (the file is left as it was); -2 compressed.
int32_t BitmapCheckHeader(const char* path, int32_t* imageSize);

// Writes tile (column, row) of 240 x 240 pixels of an uncompressed 4-bit bitmap as a phone
// tile ("SBM1", 2-bit grey levels). 0 written; 1 a file not opened or created or a row not
// readable; 2 header not readable; 3 not "BM" or compressed; 4 not 4 bits per pixel; 5 tile
// outside the picture's tile grid.
int32_t BenefonTileExtrahieren(const char* source, const char* tilePath, int32_t tileColumn,
                               int32_t tileRow);

}  // extern "C"

// The 3D chart scene: one scene per process, drawn into the chart window.
//
// Flat functions with C linkage (the chart automat and the main program bind them by name).
// The window handle of zrgInitialize is the chart window. When it is a QOpenGLWidget the scene
// draws into it (it needs a compatibility-profile context for legacy OpenGL 1.1 immediate mode
// + GLU, which zrgInitialize requests itself when the widget has not been shown yet); any other
// widget gets a drawing surface of the scene's own that fills it and lets its mouse events
// through to the window, removed again by zrgRelease.
//
// Coordinates are field pixels (2560 x 2560, x east and y north from the south-west corner),
// angles degrees counter-clockwise from east, colours red + 256 * green + 65536 * blue.
// Setters only store their values; zrgRender draws one frame from the stored state and puts it
// on the screen (the frame is drawn into the widget's frame buffer and the widget is asked to
// show it, which takes the place of a buffer swap).
//
// Results: as listed per function. Where a caller hands counts, indices or texts that lie
// outside what the scene can hold, the function changes nothing and answers -1.
#pragma once

#include <cstdint>

class QWidget;

extern "C" {

// One point of a track as callers hand it: 20 bytes, packed.
#pragma pack(push, 1)
struct ZrgTrackPoint {
    double x;
    double y;
    int32_t number;
};
#pragma pack(pop)
static_assert(sizeof(ZrgTrackPoint) == 20, "track point records are 20 bytes");

int32_t zrgInitialize(QWidget* window, const char* inlandDatabasePath,
                      const char* extraConnectionText);
int32_t zrgRelease();
int32_t zrgRender(double x, double y, double z, double reserved, double azimuth,
                  double elevation, double distance);
int32_t zrgInitializeObjects(int32_t unused);

// 25 slot codes (-3 empty, -2 load, -1 keep, 0..24 take over from that cell) and the names
// text ("#"-separated, one token per cell). 0, or -1 for codes or names outside the model.
int32_t zrgSetMapTiles(const int16_t* codes, const char* names);
int32_t zrgSetLayerTiles(const int16_t* codes, const char* names, int32_t colourKey);

int32_t zrgTrackAdd(int32_t id);
int32_t zrgTrackDelete(int32_t id);
int32_t zrgTrackData(int32_t id, int32_t count, const ZrgTrackPoint* points);
int32_t zrgTrackConfig(int32_t id, int16_t showMarkers, int16_t showLines, int32_t markerColour,
                       int32_t lineColour, int32_t lineWidth, int32_t activePoint, double height,
                       int32_t link, double linkX, double linkY);

int32_t zrgPeilung(int32_t index, int16_t on, double x, double y, double angle,
                   int32_t circleColour, int32_t lineColour, int32_t width);
int32_t zrgVorauspeilung(int16_t on, double x, double y, double angle, double crossLength,
                         double length, int32_t colour, int32_t width);
int32_t zrgWendewinkel(int16_t on, double x, double y, double angle, double halfAngle,
                       double length, int32_t colour, int32_t width);
int32_t zrgAbstandsringe(int32_t on, double x, double y, int32_t count, const double* radii,
                         int32_t colour, int32_t width);
int32_t zrgFadenkreuz(int16_t on, int32_t colour, double size);
int32_t zrgRaster(int32_t on);
int32_t zrgSetModel(int32_t index, double scale, double angle, int32_t x, int32_t y);
int32_t SetShipParams(int32_t type, double heading, double scale);

int32_t zrgShowKanalData(int32_t on, int32_t colour);
int32_t SetGlobalParams(double leftLongitude, double topLatitude, double degreesPerPixel,
                        double pixelsPerMinute);
int32_t SetGeoPos(double a, double b, double c, double d, int32_t value);
int32_t MarkierePfad(const int32_t* from, const int32_t* to, int32_t count, int32_t colour,
                     double width);
int32_t LoadKanalData(double a, double b, double c, double d, int32_t unused);

}  // extern "C"

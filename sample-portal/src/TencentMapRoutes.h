#pragma once

class SamplePortal;

// The Tencent map web service's stand-in under /tencent-map and its web page under
// /tencent-map-page (the client's default addresses on the portal):
// - /ws/streetview/v1/getpano?location=lat,lng&radius=R&key=K: the nearest panorama of the
//   table within the radius, {"status":0,"detail":{"id","description"}}, else "detail" {};
// - /ws/geocoder/v1/?region=&address=&key=: the position of a sample place by its address
//   ("result"."location"), else {"status":347,"message":"查询无结果"};
// - the page "/#pano=…&heading=…&pitch=…&zoom=…&key=…" showing pano/<id>.png, the painted strip
//   of a panorama of the table, turned by dragging; "该位置暂无街景" for an empty or unknown id.
class TencentMapRoutes
{
public:
    static void install(SamplePortal &portal);
};

#pragma once

class SamplePortal;

// The home menu (first.do, stamped with a digest of the menu data), the version check
// (version.do) and the pages the menu opens. Tests replace the menu with
// /__test__/menu ("channels": a JSON array, empty for the data file's) and the version reply
// with /__test__/version ("reply": the JSON text, empty for the data file's).
class ShellRoutes
{
public:
    static void install(SamplePortal &portal);
};

#pragma once

class SamplePortal;

// The portal's mineral-right registration lookup, /mail/mineral/index.do: a search form
// (探矿权 or 采矿权, licence number, project name, holder) that posts back to the same page,
// which then lists the matching registrations with their ten fields. Whatever was typed is
// shown back escaped.
class MineralRoutes
{
public:
    static void install(SamplePortal &portal);
};

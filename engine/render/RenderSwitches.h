#pragma once

namespace eng {

// Rendering features turned off by the mere presence of an environment variable (any value,
// even empty), read when asked. (DOVIDU_NOCLAY is read by the clay materials themselves.)
struct RenderSwitches {
    bool multisampling = true;  // RODERA_ZEDIDU turns it off
    bool ambientOcclusion = true;  // DOVIDU_NOSSAO
    bool shadows = true;        // DOVIDU_NOSHADOW
    bool hdr = true;            // DOVIDU_NOHDR

    static RenderSwitches fromEnvironment();
};

}  // namespace eng

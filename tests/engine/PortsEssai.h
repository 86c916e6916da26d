// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small ports shared by the engine tests.
#include "Port.h"

namespace vendrelle::essai {

inline Port PortPrincipal(float ZoCm) {
    Port p;
    p.NomPort = "ESSAI";
    p.TypePort = PortPrincipalType;
    p.Zo = ZoCm;
    return p;
}

// Zo 400 cm, M2 2000 mm at 100 degrees, nothing else.
inline Port PortM2Seul() {
    Port p = PortPrincipal(400);
    p.Amplitude[M2] = 2000;
    p.Situation[M2] = 100;
    return p;
}

// Zo 400 cm, M2 1000 mm at 0 degrees, S2 400 mm at 30 degrees: springs and neaps.
inline Port PortVivesMortes() {
    Port p = PortPrincipal(400);
    p.Amplitude[M2] = 1000;
    p.Amplitude[S2] = 400;
    p.Situation[S2] = 30;
    return p;
}

// Every constituent present: a tide with diurnal inequality and shallow-water wiggles.
inline Port PortComplet() {
    Port p = PortPrincipal(300);
    const float amplitudes[NombreComposantes] = {60, 250, 200, 40, 600, 120, 200, 30, 80, 40};
    const float situations[NombreComposantes] = {200, 80, 60, 40, 120, 100, 150, 10, 30, 70};
    for (int i = 0; i < NombreComposantes; ++i) {
        p.Amplitude[i] = amplitudes[i];
        p.Situation[i] = situations[i];
    }
    return p;
}

}  // namespace vendrelle::essai

// SPDX-License-Identifier: GPL-3.0-or-later
// Wooden ring-and-peg puzzle on a table, seen from a raised 3/4 angle.
#version 3.7;
#include "colors.inc"

global_settings {
  assumed_gamma 1.0
  max_trace_level 8
  radiosity {
    pretrace_start 0.08 pretrace_end 0.02
    count 60 error_bound 1.2 recursion_limit 1
    nearest_count 5 low_error_factor 0.6
    brightness 1.0
  }
}

camera {
  location <-11.0, 9.5, -17.0>
  look_at  <-0.3, 1.5, 0.3>
  angle 34
  aperture 0.5
  blur_samples 6, 16
  focal_point <-0.5, 1.5, 0>
  confidence 0.8 variance 1/120
  right x*250/203
}

// warm window light (soft area light) from the upper left
light_source {
  <-14, 18, -9>
  color rgb <1.0, 0.93, 0.82> * 1.9
  area_light <5, 0, 0>, <0, 0, 5>, 3, 3
  adaptive 0 jitter circular orient
}
// weak cool fill from the right
light_source {
  <16, 9, -12>
  color rgb <0.55, 0.62, 0.75> * 0.25
  shadowless
}

// room: a light wall far behind the table
sky_sphere { pigment { color rgb <0.42, 0.43, 0.46> } }
plane { z, 16
  pigment { gradient x color_map { [0 rgb <0.80, 0.75, 0.66>] [1 rgb <0.56, 0.54, 0.52>] } scale 60 translate -x*25 }
  normal { granite 0.05 scale 0.3 }
  finish { diffuse 0.8 ambient 0 }
}
// back edge of the table (it ends before the wall)
// a few books and a mug on the far side of the table, out of focus
#declare BookCols = array[4] { <0.30,0.10,0.07>, <0.12,0.17,0.25>, <0.55,0.48,0.36>, <0.18,0.24,0.18> };
// a closed book: two boards, a spine and the block of pages between them
#macro Book(Lx, Hy, Dz, Col)
  union {
    box { <0, 0, 0>, <Lx, 0.07, Dz> }
    box { <0, Hy-0.07, 0>, <Lx, Hy, Dz> }
    box { <-0.02, 0, -0.02>, <Lx, Hy, 0.08> }
    pigment { rgb Col } finish { diffuse 0.75 phong 0.15 phong_size 20 ambient 0 }
  }
  box { <0.04, 0.06, 0.06>, <Lx-0.06, Hy-0.06, Dz-0.06>
    pigment { rgb <0.86, 0.82, 0.72> } finish { diffuse 0.8 ambient 0 } }
#end
#declare BS = <3.2, 0.45, 2.3>;
#declare BY = 0;
union {
  #for (I, 0, 3)
    #declare BH_ = BS.y + mod(I*0.13, 0.2);
    union { Book(BS.x + mod(I*0.7, 0.6), BH_, BS.z + mod(I*0.4, 0.5), BookCols[I])
      translate <-BS.x/2, 0, -BS.z/2>
      rotate y*(mod(I*37, 14) - 7) translate y*BY }
    #declare BY = BY + BH_;
  #end
  rotate y*-25 translate <17.5, 0, 8.0>
}
union {
  difference {
    cylinder { <0,0,0>, <0,1.9,0>, 0.85 }
    cylinder { <0,0.15,0>, <0,2.0,0>, 0.75 }
  }
  torus { 0.5, 0.1 rotate x*90 scale <1, 1.2, 1> translate <0.85, 1.0, 0> }
  pigment { rgb <0.33, 0.47, 0.50> } finish { diffuse 0.7 phong 0.5 phong_size 100 reflection 0.04 ambient 0 }
  rotate y*200 translate <-2.5, 0, 12.5>
}

// table top: long planks of pale oak
#declare TableWood = texture {
  pigment {
    wood turbulence 0.06 octaves 4 lambda 3
    color_map {
      [0.00 rgb <0.30, 0.16, 0.08>]
      [0.30 rgb <0.36, 0.20, 0.10>]
      [0.60 rgb <0.24, 0.12, 0.06>]
      [1.00 rgb <0.32, 0.18, 0.09>]
    }
    scale <0.6, 0.6, 30> rotate y*90 translate <0, -3, 1.3>
  }
  normal { wood 0.15 scale <0.6, 0.6, 30> rotate y*90 translate <0,-3,1.3> }
  finish { diffuse 0.75 phong 0.15 phong_size 50 ambient 0 }
}
#declare TableTop = union {
  #for (I, -6, 6)
    box { <-30, -1, I*2.2 + 0.015>, <30, 0, I*2.2 + 2.185>
      texture { TableWood translate <I*7.3, 0, I*0.13> } }
  #end
}
object { TableTop }

// puzzle wood: beech-like with visible rings
#declare BaseWood = texture {
  pigment {
    wood turbulence <0.04, 0.04, 0.3> octaves 5 omega 0.5 lambda 2.5
    color_map {
      [0.00 rgb <0.74, 0.50, 0.28>]
      [0.35 rgb <0.82, 0.58, 0.34>]
      [0.52 rgb <0.60, 0.36, 0.17>]
      [0.62 rgb <0.70, 0.46, 0.25>]
      [1.00 rgb <0.74, 0.50, 0.28>]
    }
    scale 0.35 rotate y*90 rotate z*4 translate <0, -2.2, 0.7>
  }
  normal { wood 0.08 scale 0.35 rotate y*90 rotate z*4 translate <0,-2.2,0.7> }
  finish { diffuse 0.8 phong 0.25 phong_size 33 ambient 0 }
}

// base board with softly rounded edges
#declare BL = 6.2; #declare BW = 2.0; #declare BH = 0.55; #declare R = 0.12;
object {
  union {
    box { <-BL+R, 0, -BW>, <BL-R, BH, BW> }
    box { <-BL, 0, -BW+R>, <BL, BH, BW-R> }
    box { <-BL, 0, -BW>, <BL, BH-R, BW> }
    box { <-BL+R, 0, -BW+R>, <BL-R, BH, BW-R> }
    cylinder { <-BL+R, BH-R, -BW>, <BL-R, BH-R, -BW>, R translate z*R }
    cylinder { <-BL+R, BH-R,  BW>, <BL-R, BH-R,  BW>, R translate -z*R }
    cylinder { <-BL, BH-R, -BW+R>, <-BL, BH-R, BW-R>, R translate x*R }
    cylinder { < BL, BH-R, -BW+R>, < BL, BH-R, BW-R>, R translate -x*R }
  }
  texture { BaseWood }
}

// pegs
#declare PegH = 4.2;
#declare Peg = union {
  cylinder { <0, BH-0.05, 0>, <0, PegH-0.16, 0>, 0.2 }
  sphere { <0, PegH-0.16, 0>, 0.2 }
}
#declare PX = array[3] { -4.0, 0.0, 4.0 };
#for (I, 0, 2)
  object { Peg texture { BaseWood rotate z*90 translate <I*1.3, 0, I*0.7> } translate <PX[I], 0, 0> }
#end

// ring: a thick washer with rounded outer edges
#macro Ring(Ro, Hh, Col, Seed)
  #local Ri = 0.25;
  #local Rr = min(Hh*0.45, 0.14);
  difference {
    union {
      cylinder { <0, Rr, 0>, <0, Hh-Rr, 0>, Ro }
      cylinder { <0, 0, 0>, <0, Hh, 0>, Ro-Rr }
      torus { Ro-Rr, Rr translate y*Rr }
      torus { Ro-Rr, Rr translate y*(Hh-Rr) }
    }
    cylinder { <0, -0.1, 0>, <0, Hh+0.1, 0>, Ri }
    torus { Ri+0.02, 0.05 translate y*Hh }
  }
  texture {
    pigment {
      wood turbulence 0.08 octaves 4 lambda 2.2
      color_map {
        [0.0 rgb Col]
        [0.45 rgb Col*1.08]
        [0.7 rgb Col*0.78]
        [1.0 rgb Col]
      }
      scale 0.22 rotate x*90 translate <Seed*1.7, Seed*0.3, -Seed*2.1>
    }
    normal { wood 0.05 scale 0.22 rotate x*90 translate <Seed*1.7, Seed*0.3, -Seed*2.1> }
    finish { diffuse 0.78 phong 0.35 phong_size 67 ambient 0 }
  }
#end

// stack on peg A (left): six rings, largest at the bottom
#declare Cols = array[6] {
  <0.62, 0.10, 0.07>,  // red
  <0.78, 0.36, 0.06>,  // orange
  <0.82, 0.62, 0.10>,  // yellow
  <0.20, 0.42, 0.14>,  // green
  <0.10, 0.24, 0.52>,  // blue
  <0.36, 0.14, 0.40>   // violet
}
#declare Rad = array[6] { 1.75, 1.52, 1.30, 1.08, 0.88, 0.68 };
#declare RH = 0.46;
#declare Y = BH;
#for (I, 0, 3)
  object { Ring(Rad[I], RH, Cols[I], I) rotate y*(I*47) translate <PX[0], Y, 0> }
  #declare Y = Y + RH;
#end
// two smallest already moved to peg C
#declare Y = BH;
#for (I, 4, 5)
  object { Ring(Rad[I], RH, Cols[I], I) rotate y*(I*31) translate <PX[2], Y, 0> }
  #declare Y = Y + RH;
#end

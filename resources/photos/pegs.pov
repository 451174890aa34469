// SPDX-License-Identifier: GPL-3.0-or-later
// Wooden three-peg puzzle seen from the front: pegs marked A, B, C,
// seven graded discs on peg A, pegs B and C empty.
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
  location <0.8, 9.0, -27.0>
  look_at  <0.2, 2.5, 0>
  angle 42
  right x*600/298
  aperture 1.3
  blur_samples 6, 16
  focal_point <0, 1.5, -1.5>
  confidence 0.8 variance 1/120
}

// soft daylight from a window on the upper left
light_source {
  <-16, 20, -14>
  color rgb <1.0, 0.94, 0.84> * 1.8
  area_light <5, 0, 0>, <0, 0, 5>, 3, 3
  adaptive 0 jitter circular orient
}
light_source { <18, 8, -16> color rgb <0.55, 0.62, 0.75> * 0.22 shadowless }

sky_sphere { pigment { color rgb <0.42, 0.43, 0.46> } }

// wall behind the table
plane { z, 15
  pigment { gradient x color_map { [0 rgb <0.80, 0.76, 0.68>] [1 rgb <0.58, 0.56, 0.54>] } scale 70 translate -x*30 }
  normal { granite 0.05 scale 0.3 }
  finish { diffuse 0.8 ambient 0 }
}

// out-of-focus things at the back of the table: a stack of books and a mug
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
#declare BS = <4.0, 0.55, 2.8>;
#declare BY = 0;
union {
  #for (I, 0, 3)
    #declare BH_ = BS.y + mod(I*0.13, 0.2);
    union { Book(BS.x + mod(I*0.7, 0.6), BH_, BS.z + mod(I*0.4, 0.5), BookCols[I])
      translate <-BS.x/2, 0, -BS.z/2>
      rotate y*(mod(I*37, 14) - 7) translate y*BY }
    #declare BY = BY + BH_;
  #end
  rotate y*-15 translate <13.5, 0, 9.5>
}
union {
  difference {
    cylinder { <0,0,0>, <0,2.1,0>, 0.95 }
    cylinder { <0,0.15,0>, <0,2.2,0>, 0.85 }
  }
  torus { 0.55, 0.11 rotate x*90 scale <1, 1.2, 1> translate <0.95, 1.1, 0> }
  pigment { rgb <0.33, 0.47, 0.50> } finish { diffuse 0.7 phong 0.5 phong_size 100 reflection 0.04 ambient 0 }
  rotate y*210 translate <-12.5, 0, 8.0>
}

// dark walnut table made of planks running left to right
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
union {
  #for (I, -8, 6)
    box { <-40, -1, I*2.4 + 0.015>, <40, 0, I*2.4 + 2.385>
      texture { TableWood translate <I*7.3, 0, I*0.13> } }
  #end
}

// light beech for the board and pegs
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
    scale 0.4 rotate y*90 rotate z*3 translate <0, -2.6, 0.9>
  }
  normal { wood 0.08 scale 0.4 rotate y*90 rotate z*3 translate <0,-2.6,0.9> }
  finish { diffuse 0.8 phong 0.25 phong_size 33 ambient 0 }
}

#declare BL = 8.6; #declare BW = 2.6; #declare BH = 1.6; #declare R = 0.14;
#declare Board = union {
  box { <-BL+R, 0, -BW>, <BL-R, BH, BW> }
  box { <-BL, 0, -BW+R>, <BL, BH, BW-R> }
  box { <-BL, 0, -BW>, <BL, BH-R, BW> }
  cylinder { <-BL+R, BH-R, -BW+R>, <BL-R, BH-R, -BW+R>, R }
  cylinder { <-BL+R, BH-R,  BW-R>, <BL-R, BH-R,  BW-R>, R }
  cylinder { <-BL+R, BH-R, -BW+R>, <-BL+R, BH-R, BW-R>, R }
  cylinder { < BL-R, BH-R, -BW+R>, < BL-R, BH-R, BW-R>, R }
  sphere { <-BL+R, BH-R, -BW+R>, R } sphere { <BL-R, BH-R, -BW+R>, R }
  sphere { <-BL+R, BH-R,  BW-R>, R } sphere { <BL-R, BH-R,  BW-R>, R }
  cylinder { <-BL+R, 0, -BW+R>, <-BL+R, BH-R, -BW+R>, R }
  cylinder { < BL-R, 0, -BW+R>, < BL-R, BH-R, -BW+R>, R }
  cylinder { <-BL+R, 0,  BW-R>, <-BL+R, BH-R,  BW-R>, R }
  cylinder { < BL-R, 0,  BW-R>, < BL-R, BH-R,  BW-R>, R }
}

#declare PX = array[3] { -5.6, 0.0, 5.6 };
#declare Names = array[3] { "A", "B", "C" };

// letters painted on the front face (a thin layer of dark paint)
#declare Paint = texture {
  pigment { rgb <0.07, 0.045, 0.03> }
  finish { diffuse 0.7 phong 0.1 phong_size 20 ambient 0 }
}
#macro Letter(Str, Xc)
  #local T = text { ttf "cyrvetic.ttf" Str 1, 0 }
  #local Lo = min_extent(T); #local Hi = max_extent(T);
  #local LH = 1.12;            // letter height on the board
  #local Sc = LH / (Hi.y - Lo.y);
  #local D = 0.022;            // widen the strokes a little (bold paint)
  union {
    #for (DX, -1, 1)
      #for (DY, -1, 1)
        object { T translate <DX*D, DY*D, 0> }
      #end
    #end
    translate <-(Lo.x + Hi.x)/2, -Lo.y, 0>
    scale <Sc, Sc, 0.004>
    translate <Xc, (BH - LH)/2, -BW - 0.003>
    texture { Paint }
  }
#end

object { Board texture { BaseWood } }
#for (I, 0, 2) Letter(Names[I], PX[I]) #end

// pegs
#declare PegH = 6.4;
#declare Peg = union {
  cylinder { <0, BH-0.05, 0>, <0, PegH-0.22, 0>, 0.25 }
  sphere { <0, PegH-0.22, 0>, 0.25 }
}
#for (I, 0, 2)
  object { Peg texture { BaseWood rotate z*90 translate <I*1.3, 0, I*0.7> } translate <PX[I], 0, 0> }
#end

// discs: rounded wooden discs, alternating light maple and darker cherry
#macro Disc(Ro, Hh, Col, Seed)
  #local Ri = 0.31;
  #local Rr = min(Hh*0.4, 0.13);
  difference {
    union {
      cylinder { <0, Rr, 0>, <0, Hh-Rr, 0>, Ro }
      cylinder { <0, 0, 0>, <0, Hh, 0>, Ro-Rr }
      torus { Ro-Rr, Rr translate y*Rr }
      torus { Ro-Rr, Rr translate y*(Hh-Rr) }
    }
    cylinder { <0, -0.1, 0>, <0, Hh+0.1, 0>, Ri }
  }
  texture {
    pigment {
      wood turbulence <0.05, 0.05, 0.4> octaves 4 lambda 2.2
      color_map {
        [0.0 rgb Col]
        [0.40 rgb Col*1.10]
        [0.55 rgb Col*0.72]
        [0.65 rgb Col*0.95]
        [1.0 rgb Col]
      }
      scale 0.3 rotate y*90 translate <Seed*1.7, -2.5 + Seed*0.3, 1.1 + Seed*0.5>
    }
    normal { wood 0.06 scale 0.3 rotate y*90 translate <Seed*1.7, -2.5 + Seed*0.3, 1.1 + Seed*0.5> }
    finish { diffuse 0.78 phong 0.35 phong_size 67 ambient 0 }
  }
#end

#declare N = 7;
#declare DH = 0.58;
#declare Y = BH;
#for (I, 0, N-1)
  #declare Ro = 2.55 - I*0.27;
  #if (mod(I, 2) = 0)
    #declare Col = <0.50, 0.22, 0.10>;   // cherry
  #else
    #declare Col = <0.86, 0.66, 0.40>;   // maple
  #end
  object { Disc(Ro, DH, Col, I) rotate y*(I*53) translate <PX[0], Y, 0> }
  #declare Y = Y + DH;
#end

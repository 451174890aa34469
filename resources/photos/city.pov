// SPDX-License-Identifier: GPL-3.0-or-later
// Riverside temple city at dawn: stone steps (ghats) down to a wide river,
// old houses, shikhara temple towers and domes, a low sun in a warm sky.
#version 3.7;
#include "colors.inc"

global_settings { assumed_gamma 1.0 max_trace_level 6 }

#declare W = 243; #declare H = 181;
camera {
  location <20, 3.4, -26>
  look_at  <-3, 10.0, 60>
  angle 54
  right x*W/H
}

// ---------------------------------------------------------------- light
#declare SunPos = <110, 40, 700>;
#declare SunDir = vnormalize(SunPos);
#declare SDX = SunDir.x; #declare SDY = SunDir.y; #declare SDZ = SunDir.z;
#declare SunCol = rgb <1.0, 0.62, 0.34>;
light_source { SunPos color SunCol * 4.0
  area_light <30, 0, 0>, <0, 30, 0>, 3, 3 adaptive 1 jitter orient circular }
// cool sky fill from above, no shadows
light_source { <-200, 400, -150> color rgb <0.35, 0.30, 0.42> * 0.32 shadowless }
// warm bounce from the river
light_source { <60, -5, 40> color rgb <0.45, 0.26, 0.18> * 0.25 shadowless }

// ---------------------------------------------------------------- sky
sky_sphere {
  pigment {
    gradient y
    color_map {
      [0.000 rgb <1.00, 0.50, 0.18>]
      [0.060 rgb <1.00, 0.48, 0.24>]
      [0.140 rgb <0.95, 0.42, 0.36>]
      [0.260 rgb <0.70, 0.34, 0.46>]
      [0.450 rgb <0.34, 0.26, 0.46>]
      [1.000 rgb <0.14, 0.15, 0.34>]
    }
  }
  // glow around the sun
  pigment {
    function { pow(max(0, (x*SDX + y*SDY + z*SDZ)/max(1e-6, sqrt(x*x+y*y+z*z))), 8) }
    color_map { [0 rgbt <1, 0.6, 0.3, 1>] [0.5 rgbt <1, 0.66, 0.35, 0.5>] [1 rgbt <1.0, 0.85, 0.6, 0>] }
  }
  // thin dawn clouds
  pigment {
    bozo turbulence 0.7 octaves 5 lambda 2.4
    color_map {
      [0.00 rgbt <1,1,1,1>]
      [0.55 rgbt <1,1,1,1>]
      [0.75 rgbt <1.0, 0.62, 0.55, 0.55>]
      [1.00 rgbt <0.95, 0.55, 0.55, 0.3>]
    }
    scale <0.5, 0.04, 0.5> translate <0, 0.1, 0>
  }
}
// the sun disc
sphere { vnormalize(SunPos) * 3000, 26
  pigment { rgb <1.0, 0.86, 0.62> } finish { emission 3 diffuse 0 } no_shadow }

fog { fog_type 2 distance 300 fog_offset 0 fog_alt 6 color rgb <1.0, 0.60, 0.36> }

// ---------------------------------------------------------------- water
plane { y, 0
  texture {
    pigment { rgb <0.12, 0.10, 0.09> }
    normal { average normal_map { [1 bumps 0.35 turbulence 0.4 scale <3.0, 1, 0.35>] [1 wrinkles 0.25 scale <1.2, 1, 0.25>] } }
    finish { diffuse 0.3 phong 0.8 phong_size 500
      reflection { 0.25, 0.9 fresnel on } ambient 0 }
  }
  interior { ior 1.33 }
}
// the flat far bank (sand) on the horizon
box { <-50, -1, 900>, <2000, 1.5, 960> pigment { rgb <0.65, 0.48, 0.38> } finish { diffuse 0.7 ambient 0 } }

// ---------------------------------------------------------------- city
#declare R = seed(17);
#macro BankX(Z) (-11 + 0.00012*Z*Z) #end

#declare Stone = texture {
  pigment {
    granite turbulence 0.3 scale 3
    color_map { [0 rgb <0.70, 0.56, 0.44>] [0.5 rgb <0.78, 0.64, 0.50>] [1 rgb <0.62, 0.50, 0.40>] }
  }
  finish { diffuse 0.8 ambient 0 }
}
#declare StoneWet = texture { pigment { rgb <0.28, 0.22, 0.18> } finish { diffuse 0.6 phong 0.3 phong_size 20 ambient 0 } }

#declare Palette = array[7] {
  <0.86, 0.66, 0.46>,   // sandstone
  <0.90, 0.80, 0.66>,   // cream
  <0.84, 0.54, 0.42>,   // faded pink
  <0.78, 0.46, 0.30>,   // ochre red
  <0.92, 0.74, 0.50>,   // yellow wash
  <0.70, 0.62, 0.56>,   // grey lime
  <0.88, 0.60, 0.36>    // saffron
}

// windows: dark openings on all walls
#declare WinF = function(u, v) {
  select(mod(abs(u), 1.8) - 0.75, select(mod(abs(v), 2.6) - 1.15, 1, 0), 0)
}
#macro Walls(Col)
  texture {
    pigment {
      function { WinF(x + z, y - 0.6) }
      color_map { [0 rgb Col] [0.5 rgb Col] [0.5 rgb Col*0.18] [1 rgb Col*0.18] }
    }
    normal { granite 0.15 scale 0.6 }
    finish { diffuse 0.85 ambient 0 }
  }
#end

// a Nagara-style curved tower: stacked rounded tiers, amalaka and finial
#macro Shikhara(Base, Hgt, Col)
  union {
    box { <-Base*1.15, 0, -Base*1.15>, <Base*1.15, Hgt*0.18, Base*1.15> }
    #local N = 16;
    #for (I, 0, N-1)
      #local T = I/N;
      #local S = Base * (1 - 0.75*pow(T, 1.7));
      superellipsoid { <0.25, 0.35>
        scale <S, Hgt*0.82/N*0.62, S>
        translate y*(Hgt*0.18 + (I+0.5)*Hgt*0.82/N) }
      // side ribs
      box { <-S*0.35, 0, -S*1.06>, <S*0.35, Hgt*0.82/N*1.02, S*1.06>
        translate y*(Hgt*0.18 + I*Hgt*0.82/N) }
      box { <-S*1.06, 0, -S*0.35>, <S*1.06, Hgt*0.82/N*1.02, S*0.35>
        translate y*(Hgt*0.18 + I*Hgt*0.82/N) }
    #end
    torus { Base*0.32, Base*0.12 scale <1, 0.8, 1> translate y*(Hgt + Base*0.05) }
    sphere { 0, Base*0.18 scale <1, 1.3, 1> translate y*(Hgt + Base*0.35) }
    cylinder { <0, Hgt, 0>, <0, Hgt + Base*1.0, 0>, Base*0.03 }
    texture {
      pigment { rgb Col }
      normal { granite 0.2 scale 0.5 }
      finish { diffuse 0.85 ambient 0 }
    }
  }
#end

// a dome on a drum
#macro Dome(Rd, Col)
  union {
    cylinder { 0, y*Rd*0.6, Rd*1.05 }
    lathe { cubic_spline 7,
      <0, -0.2>, <0, 0>, <1.0, 0.05>, <1.1, 0.6>, <0.5, 1.35>, <0.02, 1.7>, <0, 1.9>
      scale Rd translate y*Rd*0.6 }
    cylinder { y*Rd*2.2, y*Rd*3.0, Rd*0.05 }
    pigment { rgb Col } finish { diffuse 0.85 ambient 0 }
  }
#end

// a small roof pavilion (chhatri)
#macro Chhatri(Rc, Col)
  union {
    #for (A, 0, 3)
      cylinder { 0, y*Rc*1.3, Rc*0.08 translate <Rc*0.8, 0, Rc*0.8> rotate y*A*90 }
    #end
    box { <-Rc, Rc*1.3, -Rc>, <Rc, Rc*1.45, Rc> }
    sphere { 0, Rc*0.85 scale <1, 1.1, 1> translate y*Rc*1.45 }
    cylinder { y*Rc*2.2, y*Rc*2.6, Rc*0.06 }
    pigment { rgb Col } finish { diffuse 0.85 ambient 0 }
  }
#end

// a small figure
#macro Person(Col)
  union {
    cone { 0, 0.24, y*0.95, 0.15 }
    sphere { y*1.1, 0.14 }
    pigment { rgb Col } finish { diffuse 0.7 ambient 0 }
  }
#end

// ghats and houses along the bank
#declare StepN = 11;
#declare StepH = 0.45;
#declare StepD = 0.75;
#declare Top = StepN*StepH;
#declare Z = 6;
#while (Z < 520)
  #declare L = 5 + 6*rand(R) + Z*0.02;
  #declare X0 = BankX(Z + L/2);
  #declare Ang = degrees(atan(0.00024*(Z + L/2)));
  union {
    // steps
    #for (S, 0, StepN - 1)
      box { <-(S+1)*StepD - 0.3, -1, 0>, <-S*StepD, (S+1)*StepH, L>
        texture { #if (S < 2) StoneWet #else Stone #end } }
    #end
    // straw umbrellas and people on the steps
    #declare NU = floor(3*rand(R));
    #for (U, 1, NU)
      #declare SU = 3 + floor(6*rand(R));
      #declare ZU = 0.6 + (L - 1.2)*rand(R);
      union {
        cylinder { 0, y*1.7, 0.05 }
        cone { y*1.45, 1.05, y*1.95, 0.05 }
        pigment { rgb <0.78, 0.62, 0.40> } finish { diffuse 0.8 ambient 0 }
        translate <-(SU + 0.5)*StepD, (SU + 1)*StepH, ZU>
      }
      #if (rand(R) < 0.7)
        object { Person(Palette[floor(7*rand(R))]*<1.0, 0.7, 0.6>)
          translate <-(SU - 1 + 0.5)*StepD, SU*StepH, ZU + 0.8> }
      #end
    #end
    // houses on top of the ghat
    #declare HX = -StepN*StepD;
    #declare Zh = 0;
    #while (Zh < L - 0.5)
      #declare Wd = min(L - Zh, 2.5 + 4*rand(R));
      #declare Hh = 3 + 11*rand(R)*rand(R) + 3*rand(R);
      #declare Dp = 6 + 6*rand(R);
      #declare Col = Palette[floor(7*rand(R))] * (0.85 + 0.25*rand(R));
      union {
        box { <HX - Dp, 0, Zh>, <HX, Top + Hh, Zh + Wd> }
        // parapet / cornice
        box { <HX - Dp, Top + Hh, Zh>, <HX + 0.25, Top + Hh + 0.35, Zh + Wd> }
        #if (rand(R) < 0.35)
          // balcony band
          box { <HX, Top + Hh*0.55, Zh + 0.2>, <HX + 0.6, Top + Hh*0.55 + 0.25, Zh + Wd - 0.2> }
        #end
        Walls(Col)
      }
      #if (rand(R) < 0.25)
        object { Chhatri(0.7 + 0.5*rand(R), Col*1.05)
          translate <HX - 1.2, Top + Hh + 0.35, Zh + Wd/2> }
      #end
      #declare Zh = Zh + Wd;
    #end
    #declare Pick = rand(R);
    #if (Pick < 0.30)
      // temple tower rising just behind the houses
      object { Shikhara(1.6 + 1.6*rand(R), 16 + 14*rand(R), Palette[floor(7*rand(R))]*1.05)
        translate <HX - 4 - 4*rand(R), Top, L/2> }
    #else
      #if (Pick < 0.42)
        object { Dome(2.0 + 1.5*rand(R), <0.92, 0.84, 0.74>)
          translate <HX - 5, Top + 10 + 4*rand(R), L/2> }
        box { <HX - 8, Top, L/2 - 3>, <HX - 2, Top + 10.5, L/2 + 3> Walls(<0.9, 0.8, 0.66>) }
      #end
    #end
    rotate y*-Ang
    translate <X0, 0, Z>
  }
  #declare Z = Z + L;
#end

// a few tall temple towers at chosen places, for the skyline
object { Shikhara(3.2, 30, <0.88, 0.62, 0.42>) translate <BankX(44) - 14, Top, 44> }
object { Shikhara(2.6, 24, <0.90, 0.78, 0.62>) translate <BankX(78) - 12, Top, 78> }
object { Dome(3.0, <0.93, 0.86, 0.76>) translate <BankX(30) - 15, Top + 14, 30> }
box { <BankX(30) - 20, Top, 26>, <BankX(30) - 10, Top + 14.5, 34> Walls(<0.9, 0.78, 0.6>) }

// ---------------------------------------------------------------- boats
// wooden rowing boat: a hollow hull with raised ends
#macro Boat(Len, Col)
  union {
    difference {
      sphere { 0, 1 scale <0.75, 0.55, Len/2> }
      sphere { 0, 1 scale <0.66, 0.48, Len/2 - 0.12> }
      plane { -y, -0.02 }
    }
    // seats
    box { <-0.68, -0.12, -0.1>, <0.68, -0.05, 0.15> translate z*Len*0.15 }
    box { <-0.68, -0.12, -0.1>, <0.68, -0.05, 0.15> translate -z*Len*0.2 }
    pigment { rgb Col } finish { diffuse 0.7 phong 0.2 phong_size 20 ambient 0 }
    rotate x*180 rotate x*180  // upright
    translate y*0.3
  }
#end

// boat in the path of the sun
union {
  object { Boat(5.0, <0.22, 0.12, 0.07>) }
  object { Person(<0.55, 0.25, 0.10>) translate <0, 0.1, 1.2> }
  object { Person(<0.85, 0.80, 0.70>) translate <0, -0.1, -0.8> }
  cylinder { <0.2, 1.2, 1.3>, <0.9, -0.4, 2.6>, 0.035 pigment { rgb <0.2, 0.12, 0.06> } }
  rotate y*-80 translate <22, 0, 46>
}
object { Boat(4.5, <0.30, 0.20, 0.12>) rotate y*15 translate <-5.5, 0, 30> }
object { Boat(5.0, <0.20, 0.30, 0.32>) rotate y*-8 translate <-6.5, 0, 37> }
object { Boat(4.0, <0.30, 0.16, 0.10>) rotate y*80 translate <14, 0, 110> }

// The PC speaker and millisecond waits.
#pragma once

namespace pc {

void tone_on(unsigned frequency);  // square wave at `frequency` Hz until tone_off
void tone_off();
void delay(unsigned milliseconds);
void beep();  // the console bell: a short tone

}  // namespace pc

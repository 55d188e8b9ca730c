#pragma once
// Declaring the player ready: by the start button or when the ready clock
// (the countdown to the next game) runs out.
namespace vask {

struct Client;

// Command 16 with value(3) = 1 from the own seat.
void SendReady(Client& c);
// What the start button and the countdown's end share: the button cannot
// declare the player a second time, the clock and the last hand's score
// window go, the table is cleared unless it was, the server hears the
// player is ready and a pending seat shuffle starts.
void DeclareReady(Client& c);
// Starts the countdown to the next game with `seconds` on the clock,
// shown green in Number beside Time_Img.
void StartReadyClock(Client& c, int seconds);

}  // namespace vask

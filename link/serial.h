// The serial port driver: one port at a time, COM1 or COM2, each a device path
// (a serial port, a USB adapter, a pseudo-terminal) set by the program.
//
// Principles of operation. The port is opened exclusively (TIOCEXCL and flock, so
// a second program is refused rather than interleaved) and set to raw 8N2 at the
// asked baud, no flow control, modem lines ignored; its original settings come
// back when it is removed and on every way out of the program. There is no
// interrupt handler: whenever an operation below is called, the bytes the device
// has received are moved into a 256-byte receive ring exactly as a handler would
// have stored them (a full ring and a byte with a framing or parity error, seen
// through the line discipline's error marking, are dropped and set io_err; see
// link/rx_ring.h), and
// queued bytes are written out without blocking. No operation waits.
//
//   set_com_device        the device path of port 1 or 2
//   com_init              opens and sets up the port: 1, or 0 (nothing held then;
//                         com_init_failure says why)
//   rm_com_int            restores the settings and releases the port; safe to
//                         call at any time
//   put_com_char          queues a byte and sends what the device takes: 1, or 0
//                         when the transmit ring is full (nothing changes)
//   get_com_char          the oldest received byte, 0x7F when there is none
//   take_com_char         the oldest received byte into its argument: true, or
//                         false when there is none (a received 0x7F told apart)
//   clear_rx_buffer       discards every byte received so far
//   check_for_end_of_msg  1 when the byte most recently stored is '>', else 0
//   com_wait_fd           the descriptor a pause should watch for input, or -1
//                         when a pause should just sleep (no port, or a device
//                         that has hung up)
//   com_lost              empty while the device holds; once a read has found
//                         its end or a read or write has failed (the cable or
//                         adapter pulled, the far end of a pty closed), the
//                         device and why: "/dev/ttyUSB0: Input/output error"
//   com_received          how many bytes the device has delivered since the
//                         port was opened, dropped ones included
#pragma once

#include <cstdint>
#include <string>

// Set to 1 when a received byte is dropped; the protocol clears it.
extern int16_t io_err;

void set_com_device(int port, const std::string& path);

// port 2 selects COM2, any other COM1. irq is kept for the caller's sake and has no
// effect. data_bits 7 or 8 (else 8), stop_bits 2 (else 1), parity 1 odd, 2 even
// (else none), baud one of 110 ... 9600 (else 4800).
int16_t com_init(int port, int irq, int data_bits, int stop_bits, int parity, int baud);
// Why the last com_init failed: the device and the system's reason, with what the
// user can do about it where that is known.
const std::string& com_init_failure();
void rm_com_int();

int16_t put_com_char(uint8_t byte);
uint8_t get_com_char();
bool take_com_char(uint8_t& byte);
void clear_rx_buffer();
int16_t check_for_end_of_msg();
int com_wait_fd();
const std::string& com_lost();
uint32_t com_received();

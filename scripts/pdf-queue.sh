#!/usr/bin/env bash
# Sets up a CUPS queue that prints into PDF files (cups-pdf), for radioprog's
# `target = lp -d PDF`. Starts the system's print server when none answers, then
# adds the queue with a renderer that keeps the text of a listing as text (the
# default one draws it as shapes, which pdftotext cannot read back).
#
#   scripts/pdf-queue.sh [--server SERVER] [--queue NAME]
#
# SERVER is a CUPS server as lp -h takes it (host[:port] or a socket path); without
# it the system's own is used, and started when it does not run. NAME is the queue
# (PDF unless given). A queue with a cups-pdf settings file of its own,
# /etc/cups/cups-pdf-NAME.conf, writes where that file says; otherwise the files
# land in the printing user's ~/PDF/. Run it as root (or a member of lpadmin).
set -eu

server=""
queue="PDF"
while [ $# -gt 0 ]; do
  case "$1" in
    --server) server="${2:?--server needs a value}"; shift 2 ;;
    --queue) queue="${2:?--queue needs a value}"; shift 2 ;;
    *) echo "usage: $0 [--server SERVER] [--queue NAME]" >&2; exit 2 ;;
  esac
done

ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
if [ ! -f "$ppd" ] || ! command -v lpstat >/dev/null; then
  echo "$0: cups-pdf is not installed: apt-get install cups printer-driver-cups-pdf" >&2
  exit 1
fi
[ -n "$server" ] && export CUPS_SERVER="$server"

answers() { LC_ALL=C lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

if ! answers; then
  if [ -n "$server" ]; then
    echo "$0: the print server $server does not answer" >&2
    exit 1
  fi
  echo "Starting the print server"
  if [ -d /run/systemd/system ]; then
    systemctl start cups
  elif command -v service >/dev/null; then
    service cups start
  else
    /usr/sbin/cupsd
  fi
  for _ in $(seq 50); do answers && break; sleep 0.2; done
  if ! answers; then
    echo "$0: the print server did not start" >&2
    exit 1
  fi
fi

device="cups-pdf:/"
[ -f "/etc/cups/cups-pdf-$queue.conf" ] && device="cups-pdf:/$queue"
/usr/sbin/lpadmin -p "$queue" -E -v "$device" -P "$ppd" \
  -o pdftops-renderer-default=pdftocairo -o printer-is-shared=false
echo "Queue $queue ready: set 'target = lp -d $queue' in radioprog.conf"

// The printer "PRN": one print job from open to close, sent to the spooler
// (lp), appended to a file or piped to a command. Calls return DOS result
// codes: 0, 152 not ready, 159 out of paper, 160 write fault.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ct {

// How the work a port still has in hand moved during a pump.
struct PortProgress {
    bool busy = false;        // bytes not yet taken, or a spooler or command still running
    bool progressed = false;  // something moved on
    int code = 0;             // the failure the work ended in
};

// Why the last job failed, in words for the PRINTER ERROR window (code page
// 437 text): the cause, and the two lines of the way out. Empty where the
// destination cannot tell.
struct PrinterTrouble {
    std::string cause;
    std::string wayOut[2];
};

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    virtual int open() = 0;
    // Passes the bytes on at once; what a slow reader cannot take yet stays
    // in hand until pump moves it. The port keeps the bytes whatever the
    // result, until the destination has confirmed the whole job.
    virtual int write(std::string_view bytes) = 0;
    // Ends the job: hands it to the spooler or lets the command finish. After
    // a failure it may be called again to deliver the same job once more.
    virtual int close() = 0;
    // Waits at most timeoutMs for the work in hand to move on.
    virtual PortProgress pump(int timeoutMs) = 0;
    // Stops whatever still runs and forgets the job.
    virtual void cancel() = 0;
    // The code of a job whose work has stood still too long.
    virtual int stallCode() const = 0;
    // Stops what is under way and takes back the bytes after the first
    // length of the job, so that the next write or close delivers the job
    // again from there. A printer that prints every byte at once has
    // nothing it could take back.
    virtual void rewind(size_t /*length*/) {}
    // False for a destination that prints text only and would take the
    // printer's control strings for binary data.
    virtual bool takesControlCodes() const { return true; }
    // True when nothing reaches paper before the job is complete, so that
    // an abort leaves nothing to eject.
    virtual bool holdsJobUntilClose() const { return false; }
    // What the destination said about the failure the last call reported.
    virtual PrinterTrouble trouble() const { return {}; }
};

// The port of a COURT_TALLY_PRINTER value: empty for lp, "file:PATH" or
// "|COMMAND"; any other value gives a port that is never ready.
std::unique_ptr<PrinterPort> makePrinterPort(std::string_view destination);
// The port the environment chooses.
std::unique_ptr<PrinterPort> printerPortFromEnvironment();

}  // namespace ct

#pragma once

class MainWindow;

// The one place that orders the client's end (a quit, a signal, the restart
// after a logout or an import). The logic module delivers alarms on its own
// threads until it is stopped, so it stops first; then every alarm it
// delivered is handed on to be stored; then the pages go, the event centre
// handing what it holds to the store's writer as it goes; then the services,
// the stores first, each writing what it was handed before it closes, and
// the core last. An alarm delivered at any moment before the module stopped
// is stored once, its picture kept under the client's own name.
class ClientEnd
{
public:
    // Ends the client behind window; a second call for the same window does
    // nothing. The window itself stays, without pages.
    static void run(MainWindow &window);

private:
    static void stopDeliveries();
    static void handOverWhatCame();
    static void releaseServices();
};

/* Engine library: the run and alter calls of the simulation engine and the registration of the
   callbacks through which it streams results back. Plain C linkage; texts are 8-bit and
   NUL-terminated, and a callback must copy a text it keeps. All callbacks arrive on the thread
   that called ipc_run_simulation, from inside that call. */
#ifndef XSPICE_XSPICE_H
#define XSPICE_XSPICE_H

#ifdef __cplusplus
extern "C" {
#endif

#define XSPICE_API __attribute__((visibility("default")))

/* ---- Result kinds: the analysis a BeginSim opens, the first argument of its callback ---- */
typedef enum XsAnalysisKind {
  XS_KIND_OPERATING_POINT = 0,
  XS_KIND_DC_TRANSFER = 1,
  XS_KIND_AC = 2,
  XS_KIND_TRANSIENT = 3,
  XS_KIND_DISTORTION = 4,
  XS_KIND_DISTORTION_2ND = 5,
  XS_KIND_DISTORTION_3RD = 6,
  XS_KIND_DISTORTION_F1_MINUS_F2 = 7,
  XS_KIND_DISTORTION_F1_PLUS_F2 = 8,
  XS_KIND_DISTORTION_2F1_MINUS_F2 = 9,
  XS_KIND_NOISE = 10,
  XS_KIND_INTEGRATED_NOISE = 11,
  XS_KIND_FOURIER = 12,
  XS_KIND_POLE_ZERO = 13,
  XS_KIND_TRANSFER_FUNCTION = 14,
  XS_KIND_SENSITIVITY = 15,       /* DC sensitivity */
  XS_KIND_DEVICE_PARAMETERS = 17, /* show listing */
  XS_KIND_MODEL_PARAMETERS = 18,  /* showmod listing */
  XS_KIND_LINEARIZED_TRANSIENT = 19,
  XS_KIND_PARAM_TRANSIENT = 20,    /* stepped transient runs */
  XS_KIND_NESTED_DC_TRANSFER = 21, /* DC sweep of two sources */
  XS_KIND_PARAM_AC = 22,           /* stepped AC runs */
  XS_KIND_MONTE_CARLO_OP = 23,
  XS_KIND_MONTE_CARLO_DC = 24,
  XS_KIND_MONTE_CARLO_AC = 25,
  XS_KIND_MONTE_CARLO_TRANSIENT = 26,
  XS_KIND_AC_SENSITIVITY = 27,
  XS_KIND_NETWORK_ANALYSIS = 28,
  XS_KIND_LARGE_AC = 29, /* swept sine through a transient */
  XS_KIND_GENERAL = 30   /* no analysis of its own */
} XsAnalysisKind;

/* ---- Callback types (arguments in the order the program reads them) ---- */
typedef void (*XsVoidCallback)(void);
typedef void (*XsTextCallback)(const char* text);
typedef void (*XsTwoTextCallback)(const char* a, const char* b);
/* kind: an XsAnalysisKind; name: the analysis name ("SHOW", "SHOWMOD", ...). */
typedef void (*XsBeginSimCallback)(unsigned char kind, const char* name);
/* reference: time, frequency or swept value; the further arguments are reserved and 0. */
typedef void (*XsBeginDataCallback)(double reference, double reserved, int word5, int word6,
                                    short flag, int word8);
typedef void (*XsSendDoubleCallback)(const char* vector, double value);
typedef void (*XsSendComplexCallback)(const char* vector, double re, double im);
typedef void (*XsSendDictCallback)(const char* vector, int index, int reserved);
/* One point in one call: its reference and the value of each delivered vector, names[i] with
   values[i], in the order SendDouble would give them. */
typedef void (*XsSendPointCallback)(double reference, int count, const char* const* names,
                                    const double* values);
/* Consecutive points of one analysis in one call: points of them, point p with reference
   references[p] and values[p * count + i] for names[i] (the same names for every point). Returns
   how many it took, from the first (at least 1; a callback that asks for a pause takes the
   points up to the one it asked at): the others come again, as if not yet delivered. */
typedef int (*XsSendPointsCallback)(int points, const double* references, int count,
                                    const char* const* names, const double* values);
typedef void (*XsShowPropStartCallback)(const char* property, unsigned char flag);
/* node: event node number of the event dictionary; time in seconds; value: the engine's real
   rendering of the state; state: "0s", "1r", "Uz", ...; mode: 0 operating point, 1 DC, 3 transient.
 */
typedef void (*XsSendEvtDataCallback)(int node, double time, double value, const char* state,
                                      int mode);

/* ---- Engine calls ---- */
/* resume 0 starts a run of deck; resume 1 continues a paused run (deck null, empty or the same
   text). deepData keeps vectors inside subcircuits; wideData adds device currents. Returns 0 when
   the run ended or paused, -1 when it could not run or one of its analyses was given up (the
   reason went to SendError). */
XSPICE_API int ipc_run_simulation(int resume, char deepData, char wideData, const char* deck);
XSPICE_API void ipc_pause(void);
XSPICE_API void ipc_stop(void);
/* flag 0: the engine produces a data point at time t; flag 1: t is a step from the latest data
   point delivered (0 before the first). The run holds there until the callbacks of that point
   have been delivered, so a pause requested from them stops exactly at t. */
XSPICE_API void ipc_set_breakpoint(double t, int flag);
XSPICE_API void ipc_alter_maxstep(double maxStep);
/* During a .LargeAC run, "freq" and "td" of its source (or of "", the run's source) retune the
   driving sine: frequency f from start time td. */
XSPICE_API void ipc_alter(const char* device, const char* parameter, double value);
XSPICE_API void ipc_alterstring(const char* device, const char* parameter, const char* value);
/* quantity: the 64-bit input word (upper half "high", lower half "low"); mode: "x", "wx", "rwx" or
   "srwx"; bits: number of input bits. */
XSPICE_API void ipc_alter_source(const char* source, long long quantity, const char* mode,
                                 int bits);
XSPICE_API double ipc_get_param_float(const char* device, const char* parameter);

/* ---- Callback registration (a repeated registration replaces the earlier one) ---- */
XSPICE_API void DefinePresetSources(XsVoidCallback cb);
XSPICE_API void DefineBeginSim(XsBeginSimCallback cb);
XSPICE_API void DefineEndSim(XsVoidCallback cb);
XSPICE_API void DefineSendDouble(XsSendDoubleCallback cb);
XSPICE_API void DefineSendComplex(XsSendComplexCallback cb);
XSPICE_API void DefineEndData(XsVoidCallback cb);
XSPICE_API void DefineBeginData(XsBeginDataCallback cb);
XSPICE_API void DefineBeginDataMC(XsBeginDataCallback cb);
XSPICE_API void DefineSendDict(XsSendDictCallback cb);
/* Registered, it takes the place of BeginData, the SendDouble of each vector and EndData for
   every point whose vectors are all real (a point with complex values, or of a deck with
   fuses, comes as before). */
XSPICE_API void DefineSendPoint(XsSendPointCallback cb);
/* Registered beside DefineSendPoint, it takes the points that carry the kept vectors alone
   (ipc_keep_vectors) and wait one after another in the library's buffer, up to 512 a call;
   the first and last point of an analysis still come to SendPoint. */
XSPICE_API void DefineSendPoints(XsSendPointsCallback cb);
XSPICE_API void DefineBeginDict(XsVoidCallback cb);
XSPICE_API void DefineEndDict(XsVoidCallback cb);
XSPICE_API void DefineSendLine(XsTextCallback cb);
XSPICE_API void DefineSendError(XsTextCallback cb);
XSPICE_API void DefineSendEnd(XsVoidCallback cb);
XSPICE_API void DefineTerminateServer(XsVoidCallback cb);
XSPICE_API void DefineShowDeviceTypeStart(XsTwoTextCallback cb);
XSPICE_API void DefineShowDeviceTypeEnd(XsVoidCallback cb);
XSPICE_API void DefineShowDeviceStart(XsVoidCallback cb);
XSPICE_API void DefineShowDeviceEnd(XsVoidCallback cb);
XSPICE_API void DefineShowModelTypeStart(XsTwoTextCallback cb);
XSPICE_API void DefineShowModelTypeEnd(XsVoidCallback cb);
XSPICE_API void DefineShowModelStart(XsVoidCallback cb);
XSPICE_API void DefineShowModelEnd(XsVoidCallback cb);
XSPICE_API void DefineShowModelPropEnd(XsVoidCallback cb);
XSPICE_API void DefineShowModelPropStart(XsVoidCallback cb);
XSPICE_API void DefineShowModelName(XsTextCallback cb);
XSPICE_API void DefineShowDeviceName(XsTextCallback cb);
XSPICE_API void DefineShowPropStart(XsShowPropStartCallback cb);
XSPICE_API void DefineShowPropEnd(XsVoidCallback cb);
XSPICE_API void DefineSendEvtDictPrefix(XsVoidCallback cb);
XSPICE_API void DefineSendEvtDictSuffix(XsVoidCallback cb);
XSPICE_API void DefineSendEvtDict(XsTextCallback cb);
XSPICE_API void DefineSendEvtDataPrefix(XsVoidCallback cb);
XSPICE_API void DefineSendEvtDataSuffix(XsVoidCallback cb);
XSPICE_API void DefineSendEvtData(XsSendEvtDataCallback cb);

/* ---- Calls of ours ---- */
/* The function the library calls while it waits inside ipc_run_simulation (at least every few tens
   of milliseconds), so the caller's windows stay live. It may call ipc_pause and ipc_stop. */
typedef void (*XsIdlePump)(void* user);
XSPICE_API void ipc_set_idle_pump(XsIdlePump pump, void* user);
/* How long the library waits for the engine to answer a stop (10 s by default) and to end after
   it was told to quit (3 s) before it ends the process itself; a value below 1 restores that
   wait's default. For callers that drive an engine known not to answer. */
XSPICE_API void ipc_set_engine_waits(int stopMs, int quitMs);
/* Seed of the random source of the engine's own Monte Carlo runs (.MC lines); runs of one deck
   with one seed repeat exactly. Until this is called, each run takes the integer setting
   "RandomSeed" of "Software\Tarnwick Software\Zantrax5\Settings\Sim Options" (1 when absent). */
XSPICE_API void ipc_set_random_seed(unsigned int seed);
/* Number of engine processes the steps of a Monte Carlo, stepped, swept or scenario run are
   shared between (each step runs whole in one of them; the callbacks arrive exactly as from one
   process). 0, the default, gives one per core; 1 runs every step in the run's own process. */
XSPICE_API void ipc_set_engine_processes(int count);
/* The vectors of the current dictionary, by the index SendDict gave them, that the caller needs
   at every point; called during a run, typically from EndDict. Points delivered in one call
   (DefineSendPoint) then carry only those vectors, but each analysis's first and last point
   carry every vector. A new dictionary and a new run deliver every vector again, as does a
   count below 0. */
XSPICE_API void ipc_keep_vectors(int count, const int* indices);
/* Process id of the running engine process, 0 when none runs. */
XSPICE_API int ipc_engine_pid(void);
/* Ends the engine process (it is started again when next needed). */
XSPICE_API void ipc_shutdown_engine(void);
/* Starts the engine process for the next run unless one already waits for it, so that its start
   overlaps the caller's making of the deck; ipc_run_simulation takes that process. The further
   processes a shared run of the pool's size (ipc_set_engine_processes) uses start too, on a
   thread of the library's own, so the call does not wait for them; a shared run takes them as
   its workers. Does nothing while a run is under way or paused. */
XSPICE_API void ipc_prepare_engine(void);

#ifdef __cplusplus
}

namespace xspice {

/* A result whose reference is simulated time (the swept-sine run of .LargeAC is a transient). */
constexpr bool IsTimeDomain(int kind) {
  return kind == XS_KIND_TRANSIENT || kind == XS_KIND_LINEARIZED_TRANSIENT ||
         kind == XS_KIND_PARAM_TRANSIENT || kind == XS_KIND_MONTE_CARLO_TRANSIENT ||
         kind == XS_KIND_LARGE_AC;
}

/* A noise spectrum or its integral. */
constexpr bool IsNoise(int kind) {
  return kind == XS_KIND_NOISE || kind == XS_KIND_INTEGRATED_NOISE;
}

}  // namespace xspice
#endif

#endif

// The rows of the six kind menus, in menu order. Names are given to the items other
// commands find (the edit shortcuts, the mirrored command states).
#include <array>

#include "MainMenus.h"

namespace zantrax::shell {

namespace {

// Flag for rows whose command cannot be chosen. It mostly sits on rows with an empty handler, such
// as "Load Test &Vector File...", but two rows carry it and still name a handler: "Edit Meta Plot
// List..." in the graph menu and "Spice Simulation Options..." in the netlist menu. An empty
// handler and this flag are therefore separate facts, and one must not be derived from the other.
// The one-letter aliases keep the rows below short enough to read as a table.
constexpr std::uint8_t D = kDisabled;
// Used alone on the recent-file rows, which have an item name from ReOpen1 to ReOpen5 and no
// handler, so that other code can find them by name. Elsewhere it is combined as D | H. That
// expression is an int after promotion, and it is accepted inside the braces of a row without a
// cast because all operands are constants and the result fits; with non-constant flags the same
// row would be a narrowing error.
constexpr std::uint8_t H = kHidden;
// Marks a row whose shortcut already belongs to a row further up in the same table. In Qt, two
// enabled actions of one window with the same key are ambiguous and pressing it triggers neither,
// so the second claim has to be recognisable. In kMain, "Open Project..." takes Ctrl+O first and
// "&Open Schematic..." repeats it, so the later row has the flag. When rows are reordered, the
// flag has to move to whichever one now comes second.
constexpr std::uint8_t K = kKeyHeldEarlier;

// Main window's own menu bar, no document active.
constexpr MenuRow kMain[] = {
    {0, "&File"},
    {1, "New...", "", "MenuItem2Click"},
    {1, "New"},
    {2, "&New Schematic Project", "Ctrl+N", "NewSchematicProject1Click"},
    {2, "New Graph", "", "NewGraph1Click"},
    {2, "New Table", "", "NewTableClick"},
    {2, "New Text Window", "", "NewTextWindowClick"},
    {2, "New Netlist Project", "", "NewNetlistProject1Click"},
    {1, "Open Project...", "Ctrl+O", "OpenProjectClick"},
    {1, "&Open Schematic...", "Ctrl+O", "OpenSchematicClick", K},
    {1, "&Open"},
    {2, "Open Graph...", "", "MenuItemOpenGraphClick"},
    {2, "Open Table...", "", "OpenTableClick"},
    {2, "Open Text File...", "", "OpenTextFileClick"},
    {2, "&Open Previous Version Circuit...", "", "OpenCircuit1Click"},
    {2, "Open Graph as Spectrum...", "", "OpenGraphAsSpectrumClick"},
    {2, "Open Netlist into new Project...", "", "OpenNetlistProject1Click"},
    {1, "Eagle"},
    {2, "New Circuit from Eagle file", "", "CreateCircuitfromEaglefile2Click"},
    {2, "Update Circuit from Eagle file", "", "UpdateCircuitfromEaglefile2Click"},
    {1, "&Re-Open", "", "", H, "ReOpen1"},
    {1, "P&rint Setup...", "", "FilePrintSetupItemClick"},
    {1, "Program Options...", "", "ProgramOptionsClick"},
    {1, "Select &Database...", "", "SelectDatabase1Click"},
    {1, "E&xit", "", "MenuItemExitAppClick"},
    {0, "&Windows"},
    {1, "-"},
    {0, "&Help"},
    {1, "&Contents", "F1", "HelpContentsItemClick"},
    {1, "&About...", "", "MenuItemAboutClick"},
};

// A row holds level, caption, shortcut, handler, flags and item name; trailing fields may be left
// out. Level 0 starts a menu, and a level 1 row followed by level 2 rows is a submenu: "Rotate or
// Flip Part" takes the five rows after it, up to "Symbol Operations". Order is thus structure, and
// a row moved across a level 0 or level 1 row changes its parent. F7 and F8 go first to "Edit
// Simulation &Model..." and "Edit &Symbol...", which is why Walk and Step, further down, are
// flagged K here.
constexpr MenuRow kSchematic[] = {
    {0, "&File"},
    {1, "New...", "", "MenuItem2Click"},
    {1, "New"},
    {2, "&New Schematic Project", "Ctrl+N", "NewSchematicProject1Click"},
    {2, "&New Schematic", "", "NewSchematicClick"},
    {2, "New Graph", "", "NewGraph1Click"},
    {2, "New Table", "", "NewTableClick"},
    {2, "N&ew Text Window", "", "NewTextWindowClick"},
    {2, "New Netlist Project", "", "NewNetlistProject1Click"},
    {1, "Open"},
    {2, "Open Project...", "Ctrl+O", "OpenProjectClick"},
    {2, "&Open Schematic in Existing Project...", "", "OpenSchematicClick"},
    {2, "&Open Schematic in New Project...", "", "OpenSchematicinprojectNewClick"},
    {2, "Open Graph...", "", "MenuItemOpenGraphClick"},
    {2, "Open Table...", "", "OpenTableClick"},
    {2, "Open Text File...", "", "OpenTextFileClick"},
    {2, "&Open Previous Version Circuit...", "", "OpenCircuit1Click"},
    {2, "Open Graph as Spectrum...", "", "OpenGraphAsSpectrumClick"},
    {2, "Open Netlist into new Project...", "", "OpenNetlistProject1Click"},
    {1, "&Save Circuit Project", "", "SaveCircuitProjectClick"},
    {1, "&Save Circuit Project As...", "", "SaveCircuitProjectAsClick"},
    {1, "Close Circuit Project", "", "CloseCircuitProject2Click"},
    {1, "Sen&d Project...", "", "Send2Click"},
    {1, "Save Schematic", "", "SaveSchematicClick"},
    {1, "Save Schematic &As...", "", "SaveAs2Click"},
    {1, "&Close Schematic", "", "CloseSchematic1Click"},
    {1, "&Remove Schematic From Project", "", "RemoveSchematicClick"},
    {1, "&Print...", "", "Print2Click"},
    {1, "&Print to Fit...", "", "PrinttoFit3Click"},
    {1, "P&rint Setup...", "", "FilePrintSetupItemClick"},
    {1, "Get Printer Info...", "", "GetPrinterInfo2Click"},
    {1, "Print Pre&view", "", "", D | H},
    {1, "Eagle"},
    {2, "New Circuit from Eagle file", "", "CreateCircuitfromEaglefile2Click"},
    {2, "Update Circuit from Eagle file", "", "UpdateCircuitfromEaglefile2Click"},
    {2, "Export to Eagle Schematic", "", "ExporttoEagleSchematic2Click"},
    {2, "Export to Eagle PCB", "", "ExporttoEaglePCB2Click"},
    {1, "Export to PCB"},
    {2, "Orcad", "", "ExportToOrcadPCBClick"},
    {2, "SuperPCB", "", "ExportToSuperPCBClick"},
    {2, "WinBoard", "", "ExportToWinBoardClick"},
    {2, "UltiBoard", "", "ExportToUltiBoardClick"},
    {1, "Connect To Cadstar", "", "ConnectToCadstar1Click"},
    {1, "Netlist Operations"},
    {2, "Create &Netlist as a text form", "", "CreateNetlistdocument3Click"},
    {2, "Create Netlist Document in New Project", "", "CreateNetlistDocumentinNewProject1Click"},
    {1, "Create Bill of Materials", "", "CreateBillofMaterials2Click"},
    {1, "Set Schematic Part/Node ID Suffix", "", "SetSchematicPartNodeIDSuffix1Click"},
    {1, "Edit Curve Tracer Tests...", "", "MenuItemDefineTestClick"},
    {1, "Create &Part From Circuit...", "", "CreatePartFromCircuit2Click"},
    {1, "Patch Database Parts From Schematic...", "", "", D | H},
    {1, "&Re-Open", "", "", H, "ReOpen2"},
    {1, "Program Options...", "", "ProgramOptionsClick"},
    {1, "Select &Database...", "", "SelectDatabase1Click"},
    {1, "E&xit", "", "MenuItemExitAppClick"},
    {0, "&Edit"},
    {1, "&Undo", "Ctrl+Z", "Undo1Click", 0, "Undo1"},
    {1, "Redo", "Ctrl+Y", "Redo1Click", 0, "Redo1"},
    {1, "Repeat &Place Device", "Space", "RepeatPlaceDevice1Click", 0, "RepeatPlaceDevice1"},
    {1, "Cu&t", "Ctrl+X", "MenuItemCutClick", 0, "MenuItemCut"},
    {1, "&Copy", "Ctrl+C", "MenuItemCopyClick", 0, "MenuItemCopy"},
    {1, "&Paste", "Ctrl+V", "MenuItemPasteClick", 0, "MenuItemPaste"},
    {1, "&Delete", "Del", "MenuItemDeleteClick", 0, "MenuItemDelete"},
    {1, "Copy Circuit Picture", "", "CopyCircuitPicture1Click"},
    {1, "Select &All", "Ctrl+A", "SelectAll1Click"},
    {1, "Select &Wire", "", "SelectWire1Click", 0, "SelectWire1"},
    {1, "Find Part in Circuit...", "", "FindPartinCircuit1Click"},
    {1, "Curve Tracer...", "", "CurveTracerClick", 0, "CurveTracer"},
    {1, "Edit Device, Part, Model"},
    {2, "Edit Part Display...", "F6", "EditPartDisplay1Click", 0, "EditPartDisplay1"},
    {2, "Edit &Part Properties...", "F9", "EditPartProperties1Click", 0, "EditPartProperties1"},
    {2, "Edit &Device Properties...", "Shift+F9", "EditDeviceProperties1Click", 0,
     "EditDeviceProperties1"},
    {2, "Edit Simulation &Model...", "F7", "EditSimulationModel1Click", 0, "EditSimulationModel1"},
    {2, "Edit Process (shared) Model As Text...", "", "EditProcesssharedModelAsText1Click", 0,
     "EditProcesssharedModelAsText1"},
    {2, "Edit Device Defects...", "", "EditDeviceDefects1Click", 0, "EditDeviceDefects1"},
    {2, "Choose Section of Package...", "", "ChooseSectionofPackage1Click", 0,
     "ChooseSectionofPackage1"},
    {2, "Select Alternate Model...", "", "SelectAlternateModel1Click", 0, "SelectAlternateModel1"},
    {2, "Match Model Pins With Symbol Pins...", "", "MatchModelPinsWithSymbolPins1Click", 0,
     "MatchModelPinsWithSymbolPins1"},
    {2, "Match Part Pins With Package Pins...", "", "MatchPartPinsWithPackagePins1Click", 0,
     "MatchPartPinsWithPackagePins1"},
    {1, "Rotate or Flip Part"},
    {2, "&Rotate Clockwise", "Ctrl+R", "RotateClockwise1Click", 0, "RotateClockwise1"},
    {2, "&Rotate CounterClockwise", "Ctrl+Alt+R", "RotateCounterClockwise1Click", 0,
     "RotateCounterClockwise1"},
    {2, "Rotate &180", "", "Rotate1801Click", 0, "Rotate1801"},
    {2, "Flip &Horizontal", "Ctrl+F", "FlipHorizontal1Click", 0, "FlipHorizontal1"},
    {2, "Flip &Vertical", "", "FlipVertical1Click", 0, "FlipVertical1"},
    {1, "Symbol Operations"},
    {2, "Edit &Symbol...", "F8", "EditSymbol1Click", 0, "EditSymbol1"},
    {2, "Scale Symbol Size...", "", "ScaleSymbolSize1Click", 0, "ScaleSymbolSize1"},
    {2, "Toggle IEEE-Graphic Symbol", "", "ToggleIEEEGraphicSymbol1Click", 0,
     "ToggleIEEEGraphicSymbol1"},
    {2, "Next DeMorgan Symbol", "", "NextDeMorganSymbol1Click", 0, "NextDeMorganSymbol1"},
    {2, "Select Alternate Symbol...", "", "SelectAlternateSymbol2Click", 0,
     "SelectAlternateSymbol2"},
    {1, "Schematic Options...", "", "Options1Click"},
    {1, "Set Selected Text Field Font ..", "", "SetSelectedFreeTextFieldFont1Click"},
    {1, "Edit Title Block Fields...", "", "EditTitleBlock1Click"},
    {1, "Edit Title Block Symbol...", "", "EditTitleBlockSymbol1Click"},
    {1, "User-Defined Parameters...", "", "UserDefinedParameters1Click"},
    {1, "Password...", "", "Password1Click"},
    {1, "Set Default Plot Colors...", "", "SetDefaultPlotColors2Click"},
    {1, "Default Meter && Marker Plots...", "", "LMDSpeedButton69Click"},
    {0, "Common &Parts"},
    {1, "&Choose Part...", "", "BrowseforPart1Click"},
    {1, "Current Source (&I)", "Ctrl+Alt+I", "CurrentSourceI1Click"},
    {1, "Ground (&0)", "F3", "Ground01Click"},
    {1, "Voltage Source (&V)", "Ctrl+Alt+V", "VoltageSourceV1Click"},
    {1, "Markers"},
    {2, "Marker / Net Name", "", "MenuItemNetNameClick"},
    {2, "Marker / Transient IC", "", "MarkerTransientIC1Click"},
    {2, "Marker / Nodeset", "", "MarkerNodeset1Click"},
    {2, "Marker / Page Connector", "", "MarkerPageConnectorClick"},
    {2, "Marker / Subcircuit Port", "", "MarkerSubcircuitPort1Click"},
    {2, "Marker / Voltage Probe", "", "Markervoltageprobe1Click"},
    {1, "Probes"},
    {2, "Voltage", "Ctrl+Alt+P", "Voltage1Click"},
    {2, "Voltage (Db)", "", "VoltageDb1Click"},
    {2, "Voltage (Mag)", "", "VoltageMag1Click"},
    {2, "Voltage (Ph-deg)", "", "VoltagePhdeg1Click"},
    {2, "Current", "", "Current1Click"},
    {2, "Current (Db)", "", "CurrentDb1Click"},
    {2, "Current (Mag)", "", "CurrentMag1Click"},
    {2, "Current (Ph-deg)", "", "CurrentPhdeg1Click"},
    {1, "Ammeter (Horizontal) (&1)", "", "AmmeterHorizontal11Click"},
    {1, "Ammeter (Vertical) (&1)", "", "AmmeterVertical11Click"},
    {1, "Voltmeter (Horizontal) (&2)", "", "VoltmeterHorizontal21Click"},
    {1, "Voltmeter (Vertical) (&2)", "", "VoltmeterVertical21Click"},
    {1, "Capacitor (&C)", "Ctrl+Alt+C", "CapacitorC1Click"},
    {1, "Inductor (&L)", "Ctrl+Alt+L", "InductorL1Click"},
    {1, "Mutual Inductor (&K)", "Ctrl+Alt+K", "MutualInductorK1Click"},
    {1, "Resistor (simple) (&R)", "F4", "ResistorsimpleR1Click"},
    {1, "Resistor (Temp dependent) &R", "", "ResistorTemperaturedependentR1Click"},
    {1, "Controlled Sources"},
    {2, "CCCS (&F)", "Ctrl+Alt+F", "CCCSF1Click"},
    {2, "CCVS (&H)", "Ctrl+Alt+H", "CCVSH1Click"},
    {2, "VCCS (&G)", "Ctrl+Alt+G", "VCCSG1Click"},
    {2, "VCVS (&E)", "Ctrl+Alt+E", "VCVSE1Click"},
    {1, "Bipolar Transistors"},
    {2, "Small Signal NPN Transistor (&Q)", "Ctrl+Alt+Q", "SmallSignalNPNTransistorQ1Click"},
    {2, "Small Signal PNP Transistor (&Q)", "", "SmallSignalPNPTransistorQ1Click"},
    {2, "Power NPN Transistor (&Q)", "", "PowerNPNTransistorQ1Click"},
    {2, "Power PNP Transistor (&Q)", "", "PowerPNPTransistorQ1Click"},
    {1, "MOSFETs"},
    {2, "Power N-Channel MOSFET (&M)", "", "PowerNChannelMOSFETM1Click"},
    {2, "Power P-Channel MOSFET (&M)", "", "PowerPChannelMOSFETM1Click"},
    {2, "MOSFET (empty Level 1 nmos) (&M)", "", "MOSFETemptyLevel1nmosM1Click"},
    {2, "MOSFET (empty Level 1 pmos) (&M)", "", "MOSFETemptyLevel1pmosM1Click"},
    {2, "MOSFET (empty Level 2 nmos) (&M)", "", "MOSFETemptyLevel2nmosM1Click"},
    {2, "MOSFET (empty Level 2 pmos) (&M)", "", "MOSFETemptyLevel2pmosM1Click"},
    {2, "MOSFET (empty BSIM3v3 nmos) (&M)", "", "MOSFETemptyBSIM3v3nmosM1Click"},
    {2, "MOSFET (empty BSIM3v3 pmos) (M)", "", "MOSFETemptyBSIM3v3pmosM1Click"},
    {1, "Diode (&D)", "Ctrl+Alt+D", "DiodeD1Click"},
    {1, "JFET njf (&J)", "Ctrl+Alt+J", "JFETnjfJ1Click"},
    {1, "JFET pjf (&J)", "", "JFETpjfJ1Click"},
    {1, "Op Amp (741)", "", "OpAmp5pinparameterized1Click"},
    {0, "&Simulation"},
    {1, "Run Test Batch...", "Ctrl+F5", "RunBatchClick"},
    {1, "Run", "F5", "RunLiveClick"},
    {1, "Walk", "F7", "ButtonWalkClick", K},
    {1, "Step", "F8", "ButtonStepClick", K},
    {1, "Pause", "", "PauseClick"},
    {1, "Stop and Reset", "", "ResetClick"},
    {1, "Spice Simulation Options...", "", "ConvergenceOptions1Click"},
    {1, "Load Test &Vector File...", "", "", D},
    {1, "Edit External Libraries...", "", "EditExternalLibraries1Click"},
    {1, "Check for Wiring Errors", "", "CheckforWiringErrors1Click"},
    {1, "Time Options...", "", "TimeOptionsClick"},
    {0, "&View"},
    {1, "Status Bar", "", "StatusBar1Click"},
    {1, "Show"},
    {2, "&Node Names", "", "NodeNames1Click", 0, "NodeNames1"},
    {2, "&Grid", "", "Grid1Click", 0, "Grid1"},
    {2, "Schematic Border", "", "SchematicBorder1Click", 0, "SchematicBorder1"},
    {2, "TitleBox", "", "TitleBox1Click", 0, "TitleBox1"},
    {2, "Page Boundaries", "", "PageBoundaries1Click", 0, "PageBoundaries1"},
    {1, "Zoom..."},
    {2, "12.5%", "", "N12p5Click"},
    {2, "25%", "", "Zoom25Click"},
    {2, "38%", "", "N37p5Click"},
    {2, "50%", "", "N50Click"},
    {2, "75%", "", "N75Click"},
    {2, "100%", "", "N100Click"},
    {2, "125%", "", "N125Click"},
    {2, "150%", "", "N150Click"},
    {2, "200%", "", "N200Click"},
    {2, "300%", "", "N300Click"},
    {2, "400%", "", "N400Click"},
    {2, "800%", "", "N800Click"},
    {1, "Fit Circuit in View", "Home", "FitCircuitinView1Click"},
    {1, "Clear Schematic State", "", "ClearSchematicStateClick"},
    {1, "Show Instruments", "", "ShowInstrumentsClick", 0, "ShowInstruments"},
    {0, "&Windows"},
    {1, "Cascade", "", "Cascade1Click"},
    {1, "Tile Horizontal", "", "TileHorizontal1Click"},
    {1, "Tile Vertically", "", "TileVertically1Click"},
    {1, "Arrange Icons", "", "ArrangeIcons1Click"},
    {1, "-"},
    {0, "&Help"},
    {1, "Help Contents...", "", "HelpContentsItemClick"},
    {1, "&About Zantrax A/D Varnholt...", "", "MenuItemAboutClick"},
};

// Walk and Step keep F7 and F8 without the K flag, since no earlier graph row uses those keys.
// Ctrl+X means "Close Graph" in this menu, while removing an annotation is on Del and runs the cut
// button's handler, so a cut item with the usual key would collide here. Item names carry a number
// per table: the instruments row is ShowInstruments2 here, ShowInstruments3 in the table menu and
// ShowInstruments4 in the text and netlist menus.
constexpr MenuRow kGraph[] = {
    {0, "&File"},
    {1, "&New...", "", "New1Click"},
    {1, "New"},
    {2, "&New Schematic Project", "Ctrl+N", "NewSchematicProject1Click"},
    {2, "&New Schematic", "", "NewSchematicClick"},
    {2, "New Graph", "", "NewGraph1Click"},
    {2, "New Table", "", "NewTableClick"},
    {2, "New Text Window", "", "NewTextWindowClick"},
    {2, "New Netlist Project", "", "NewNetlistProject1Click"},
    {1, "Open"},
    {2, "Open Project...", "Ctrl+O", "OpenProjectClick"},
    {2, "&Open Schematic into project...", "", "OpenSchematicClick"},
    {2, "Open Graph...", "", "MenuItemOpenGraphClick"},
    {2, "Open Table...", "", "OpenTableClick"},
    {2, "Open Text File...", "", "OpenTextFileClick"},
    {2, "&Open Previous Version Circuit...", "", "OpenCircuit1Click"},
    {2, "Open Graph as Spectrum...", "", "OpenGraphAsSpectrumClick"},
    {2, "Open Netlist into new Project...", "", "OpenNetlistProject1Click"},
    {2, "Open Workspace...", "", "", D},
    {2, "Open Polar Graph...", "", "", D},
    {2, "Open Smith Graph...", "", "", D},
    {2, "Open Digital Table...", "", "", D},
    {1, "&Save Circuit Project"},
    {1, "&Save Circuit Project As...", "", "SaveCircuitProjectAsClick"},
    {1, "Close Circuit Project", "", "CloseCircuitProject1Click"},
    {1, "&Save Graph", "Ctrl+S", "SaveGraphClick"},
    {1, "&Save Graph As...", "", "SaveGraphAsClick"},
    {1, "Close Graph", "Ctrl+X", "CloseDocumentClick"},
    {1, "&Export Graph...", "", "ExportGraphClick"},
    {1, "Load Plots From File...", "", "LoadPlotsFromFileClick"},
    {1, "Print"},
    {2, "&Print in Color...", "", "PrintInColorClick"},
    {2, "Print in &Black and White...", "", "PrintInBlackAndWhiteClick"},
    {1, "Print Preview"},
    {2, "Print Pre&view in Color...", "", "PrintPreviewInColorClick"},
    {2, "Preview in Black and White..", "", "PreviewInBlackAndWhiteClick"},
    {1, "&Re-Open", "", "", H, "ReOpen3"},
    {1, "Program Options...", "", "ProgramOptionsClick"},
    {1, "E&xit", "", "MenuItemExitAppClick"},
    {0, "&Edit"},
    {1, "Edit Digital Traces...", "", "", D},
    {1, "&Copy Graph Picture", "", "CopyGraphPictureClick"},
    {1, "Set Default Plot Colors...", "", "SetDefaultPlotColors2Click"},
    {1, "Default Meter && Marker Plots...", "", "LMDSpeedButton69Click"},
    {1, "Show Maxima", "", "ShowMaximaClick"},
    {1, "Show Minima", "", "ShowMinimaClick"},
    {1, "Show Zero-Crossing", "", "ShowZeroCrossingClick"},
    {1, "Separate Analog Plots With Vertical Tiling", "", "SeparateAnalogPlotsVerticalClick"},
    {1, "Separate Analog Plots with Distinct Left Axes", "", "SeparateAnalogPlotsAxesClick"},
    {1, "Combine Analog Plots", "", "CombineAnalogPlotsClick"},
    {1, "Delete Annotation", "Del", "LMDSpdBtnCutClick"},
    {1, "Edit Meta Plot List...", "", "EditMetaPlotList1Click", D},
    {0, "&Simulation"},
    {1, "Run Test Batch...", "Ctrl+F5", "RunBatchClick"},
    {1, "Start Live Run", "F5", "RunLiveClick"},
    {1, "Walk", "F7", "ButtonWalkClick"},
    {1, "Step", "F8", "ButtonStepClick"},
    {1, "Pause", "", "PauseClick"},
    {1, "Stop and Reset", "", "ResetClick"},
    {1, "Spice Simulation Options...", "", "ConvergenceOptions1Click"},
    {0, "Special functions"},
    {1, "Interpolate (linearize)", "", "Interpolatelinearize1Click"},
    {1, "Create Spectrum Graph", "", "CreateSpectrumGraphClick"},
    {1, "Create Table From Graph", "", "CreateTableFromGraphClick"},
    {1, "Create Polar Graph", "", "CreatePolarGraphClick"},
    {1, "Create Smith Graph", "", "CreateSmithGraphClick"},
    {0, "View"},
    {1, "Hide Instruments", "", "HideInstrumentsClick", 0, "ShowInstruments2"},
    {0, "&Windows"},
    {1, "Cascade", "", "Cascade1Click"},
    {1, "Tile Horizontal", "", "TileHorizontal1Click"},
    {1, "Tile Vertically", "", "TileVertically1Click"},
    {1, "Arrange Icons", "", "ArrangeIcons1Click"},
    {1, "-"},
    {0, "&Help"},
    {1, "Help Contents...", "", "HelpContentsItemClick"},
    {1, "&About Zantrax A/D Varnholt...", "", "MenuItemAboutClick"},
};

// Handlers are plain strings matched at run time through the main form's handler map, so the
// compiler does not notice a misspelt one. Equal captions do not imply equal handlers:
// "Interpolate (linearize)" runs Interpolatelinearize2Click here and Interpolatelinearize1Click in
// the graph menu, so both names need a binding. The recent-file row is captioned "Recent File" in
// this table and "&Re-Open" in the others, and ReOpen4 is what identifies it.
constexpr MenuRow kTable[] = {
    {0, "&File"},
    {1, "New...", "", "New1Click"},
    {1, "New"},
    {2, "&New Schematic Project", "Ctrl+N", "NewSchematicProject1Click"},
    {2, "&New Schematic", "", "NewSchematicClick"},
    {2, "New Graph", "", "NewGraph1Click"},
    {2, "New Table", "", "NewTableClick"},
    {2, "New Text Window", "", "NewTextWindowClick"},
    {2, "New Netlist Project", "", "NewNetlistProject1Click"},
    {1, "Open"},
    {2, "Open Project...", "Ctrl+O", "OpenProjectClick"},
    {2, "&Open Schematic into project...", "", "OpenSchematicClick"},
    {2, "Open Graph...", "", "MenuItemOpenGraphClick"},
    {2, "Open Table...", "", "OpenTableClick"},
    {2, "Open Text File...", "", "OpenTextFileClick"},
    {2, "&Open Previous Version Circuit...", "", "OpenCircuit1Click"},
    {2, "Open Graph as Spectrum...", "", "OpenGraphAsSpectrumClick"},
    {2, "Open Netlist into new Project...", "", "OpenNetlistProject1Click"},
    {2, "Open Workspace...", "", "", D},
    {2, "Open Polar Graph...", "", "", D},
    {2, "Open Smith Graph...", "", "", D},
    {2, "Open Digital Table...", "", "", D},
    {2, "Open Digital Timing Diagram...", "", "", D},
    {1, "&Save Circuit Project", "", "SaveCircuitProjectAsClick"},
    {1, "Close Circuit Project", "", "CloseCircuitProject1Click"},
    {1, "&Save Table", "", "SaveTableClick"},
    {1, "&Save Table As...", "", "SaveTableAsClick"},
    {1, "&Close Table", "", "CloseDocumentClick"},
    {1, "Sen&d...", "", "", D},
    {1, "&Print...", "", "MenuItemPrintTableClick"},
    {1, "Print Pre&view", "", "", D | H},
    {1, "P&rint Setup...", "", "", D | H},
    {1, "Recent File", "", "", H, "ReOpen4"},
    {1, "Program Options...", "", "ProgramOptionsClick"},
    {1, "E&xit", "", "MenuItemExitAppClick"},
    {0, "&Edit"},
    {1, "&Copy Table To Clipboard", "Ctrl+C", "CopyTableToClipboardClick"},
    {1, "Select &All", "", "", D | H},
    {1, "Transpose Table", "", "TransposeTableClick"},
    {1, "Edit &Table Settings...", "", "EditTableSettingsClick"},
    {0, "&Simulation"},
    {1, "Run Test Batch...", "Ctrl+F5", "RunBatchClick"},
    {1, "Start Live Run", "F5", "RunLiveClick"},
    {1, "Walk", "F7", "ButtonWalkClick"},
    {1, "Step", "F8", "ButtonStepClick"},
    {1, "Pause", "", "PauseClick"},
    {1, "Stop and Reset", "", "ResetClick"},
    {1, "Spice Simulation Options...", "", "ConvergenceOptions1Click"},
    {0, "Special functions"},
    {1, "Interpolate (linearize)", "", "Interpolatelinearize2Click"},
    {0, "&View"},
    {1, "Status Bar", "", "StatusBar1Click"},
    {1, "Table View", "", "", D},
    {1, "Smith Graph View", "", "", D},
    {1, "Polar Graph View", "", "", D},
    {1, "Cartesian Graph View", "", "", D},
    {1, "Hide Instruments", "", "HideInstrumentsClick", 0, "ShowInstruments3"},
    {0, "&Windows"},
    {1, "Cascade", "", "Cascade1Click"},
    {1, "Tile Horizontal", "", "TileHorizontal1Click"},
    {1, "Tile Vertically", "", "TileVertically1Click"},
    {1, "Arrange Icons", "", "ArrangeIcons1Click"},
    {1, "-"},
    {0, "&Help"},
    {1, "Help Contents...", "", "HelpContentsItemClick"},
    {1, "&About Zantrax A/D Varnholt...", "", "MenuItemAboutClick"},
};

// The text and netlist menus share all but their save items, their delete handler and the
// netlist's simulation menu.
#define ZX_TEXT_FILE_HEAD                                                     \
  {0, "&File"}, {1, "New...", "", "New1Click"}, {1, "New"},                   \
      {2, "&New Schematic Project", "Ctrl+N", "NewSchematicProject1Click"},   \
      {2, "&New Schematic", "", "NewSchematicClick"},                         \
      {2, "New Graph", "", "NewGraph1Click"}, {2, "New Table", "", "NewTableClick"}, \
      {2, "New Text Window", "", "NewTextWindowClick"},                       \
      {2, "New Netlist Project", "", "NewNetlistProject1Click"}, {1, "Open"}, \
      {2, "Open Project...", "Ctrl+O", "OpenProjectClick"},                   \
      {2, "&Open Schematic in project...", "", "OpenSchematicClick"},         \
      {2, "Open Graph...", "", "MenuItemOpenGraphClick"},                     \
      {2, "Open Table...", "", "OpenTableClick"},                             \
      {2, "Open Text File...", "", "OpenTextFileClick"},                      \
      {2, "&Open Previous Version Circuit...", "Ctrl+O", "OpenCircuit1Click", K}, \
      {2, "Open Graph as Spectrum...", "", "OpenGraphAsSpectrumClick"},       \
      {2, "Open Netlist into new Project...", "", "OpenNetlistProject1Click"}, \
      {1, "&Save Circuit Project", "", "SaveCircuitProjectAsClick"},          \
      {1, "Close Circuit Project", "", "CloseCircuitProject1Click"}

// Continues the File menu after the save rows, so it has to follow them directly; it opens with a
// level 1 row and would attach to any other menu placed before it. Like the other row macros it
// ends without a comma, which the place of use supplies. A // comment must not be put on a
// continued line: lines are joined before comments are removed, so it would swallow the rest of
// the macro.
#define ZX_TEXT_FILE_TAIL                                                   \
  {1, "&Close", "", "CloseDocumentClick"}, {1, "&Print...", "", "Print1Click"}, \
      {1, "&Re-Open", "", "", H, "ReOpen5"}, {1, "Program Options...", "", "ProgramOptionsClick"}, \
      {1, "E&xit", "", "MenuItemExitAppClick"}

// The argument is a string literal that lands in the handler field of the Delete row:
// ZX_TEXT_EDIT("Delete2Click") yields {1, "&Delete", "Del", "Delete2Click"}. The other five
// commands run the same handlers in both menus. "Select &All" shows no key here, unlike the
// schematic menu, where it has Ctrl+A. The rows have no item names, so they cannot be looked up by
// one as the schematic's edit items can.
#define ZX_TEXT_EDIT(deleteHandler)                                                  \
  {0, "&Edit"}, {1, "&Undo", "Ctrl+Z", "Undo2Click"}, {1, "Cu&t", "Ctrl+X", "Cut2Click"}, \
      {1, "&Copy", "Ctrl+C", "Copy2Click"}, {1, "&Paste", "Ctrl+V", "Paste2Click"},      \
      {1, "&Delete", "Del", deleteHandler}, {1, "Select &All", "", "SelectAllClick"}

// Begins with a level 0 row, so it ends whatever menu stands before it: Edit in the text table,
// Simulation in the netlist table. Because both tables expand it, ShowInstruments4 names an item
// in each of them, and a search by that name has to know which kind of menu it is in. The lone "-"
// row closes the Windows menu, as it does in the other four tables.
#define ZX_TEXT_TAIL                                                                   \
  {0, "&View"}, {1, "Status Bar", "", "StatusBar1Click"},                              \
      {1, "Hide Instruments", "", "HideInstrumentsClick", 0, "ShowInstruments4"},      \
      {0, "&Windows"},                                                                 \
      {1, "Cascade", "", "Cascade1Click"}, {1, "Tile Horizontal", "", "TileHorizontal1Click"}, \
      {1, "Tile Vertically", "", "TileVertically1Click"},                              \
      {1, "Arrange Icons", "", "ArrangeIcons1Click"}, {1, "-"}, {0, "&Help"},          \
      {1, "&Contents", "F1", "HelpContentsItemClick"},                                 \
      {1, "&About...", "", "MenuItemAboutClick"}

// The save row sits between the two halves of the File menu and is at level 1 like its neighbours,
// so it becomes a File item just before "&Close". After expansion the menus are File, Edit, View,
// Windows and Help. The array's length is deduced from the expanded rows, so a row added to a
// macro needs no count changed anywhere, but it shows up in the netlist menu as well.
constexpr MenuRow kText[] = {
    ZX_TEXT_FILE_HEAD,
    {1, "Save Text Window", "", "SaveTextDocClick"},
    ZX_TEXT_FILE_TAIL,
    ZX_TEXT_EDIT("Delete2Click"),
    ZX_TEXT_TAIL,
};

// Differs from the text table by a second save row, its own delete handler and the Simulation
// menu, which stands between Edit and View because the tail macro starts at View. F5, F7 and F8
// are not used by the shared rows, so no K flag is needed on Run, Walk and Step. The spice options
// row keeps its handler name although it is flagged D. There is no "Run Test Batch..." row, unlike
// in the schematic, graph and table menus.
constexpr MenuRow kNetlist[] = {
    ZX_TEXT_FILE_HEAD,
    {1, "Save Netlist Window", "", "MenuItemSaveNetlistClick"},
    {1, "Save Netlist Window As...", "", "MenuItemSaveNetlistAsClick"},
    ZX_TEXT_FILE_TAIL,
    ZX_TEXT_EDIT("MenuItemDeleteNetlistClick"),
    {0, "&Simulation"},
    {1, "Run", "F5", "RunLiveClick"},
    {1, "Walk", "F7", "ButtonWalkClick"},
    {1, "Step", "F8", "ButtonStepClick"},
    {1, "Pause", "", "PauseClick"},
    {1, "Stop and Reset", "", "ResetClick"},
    {1, "Spice Simulation Options...", "", "ConvergenceOptions1Click", D},
    {1, "Load Test &Vector File...", "", "", D},
    {1, "Edit External Libraries...", "", "EditExternalLibraries1Click"},
    {1, "Check for Wiring Errors", "", "CheckforWiringErrors1Click"},
    {1, "Time Options...", "", "TimeOptionsClick"},
    ZX_TEXT_TAIL,
};

#undef ZX_TEXT_FILE_HEAD
#undef ZX_TEXT_FILE_TAIL
#undef ZX_TEXT_EDIT
#undef ZX_TEXT_TAIL

// Each row gives name, tip, caption, kind, a number and an optional last flag, which only the
// select tool sets; the rest take the field's default. The six visible tools and the hidden one
// share the number 2, the nine toggles each have their own from 8 to 16, and the drop-downs and
// the plain button have 0. A new toggle should keep that pattern and not reuse a number. The
// hidden tool has no caption: it is the one pressed when all visible tools are raised, so that the
// set still has a pressed member.
constexpr ToolButtonRow kSchematicTools[] = {
    {"LMDSpeedButtonSelectTool", "Press to enter the selection mode", "Select", ToolKind::Tool, 2,
     true},
    {"SpeedButtonWireTool", "Press to draw circuit lines", "Wire", ToolKind::Tool, 2},
    {"SpeedButtonMagGlass", "Press to zoom in", "Zoom+", ToolKind::Tool, 2},
    {"LMDSpeedButtonMagGlassNeg", "Press to zoom in", "Zoom-", ToolKind::Tool, 2},
    {"SpeedButtonText", "Press to add text", "A", ToolKind::Tool, 2},
    {"LMDSpeedButtonProbe", "Press to use circuit probe", "Probe", ToolKind::Tool, 2},
    {"LMDSpeedButtonHidden", "Press to use circuit probe", "", ToolKind::HiddenTool, 2},
    {"LMDSpdBtnShowGrid", "Press down to show grid", "Grid", ToolKind::Toggle, 8},
    {"LMDSpdBtnSnapToGrid", "Press down to snap to grid", "Snap", ToolKind::Toggle, 9},
    {"LMDSpdBtnShowNodeNames", "Press down to show node names", "Nodes", ToolKind::Toggle, 10},
    {"LMDSpdBtnShowPartName", "Press down to show part names", "Names", ToolKind::Toggle, 11},
    {"LMDSpdBtnShowPartValue", "Press down to show part values", "Values", ToolKind::Toggle, 12},
    {"LMDSpdBtnPerpendicularLines", "Press to restrict drawing to perpendicular lines ", "Ortho",
     ToolKind::Toggle, 13},
    {"LMDSpeedButtonShowBorder", "Press down to show bounding markers", "Border", ToolKind::Toggle,
     14},
    {"LMDSpeedButtonTitlebox", "Press down to display title box", "Title", ToolKind::Toggle, 15},
    {"LMDSpeedButtonBoundaries", "Press to show page boundaries lines ", "Pages", ToolKind::Toggle,
     16},
    {"LMDSpeedButton23", "", "Zoom", ToolKind::DropDown, 0},
    {"LMDSpeedButtonLayout2", "Press to change layout of schematics and graphs", "Layout",
     ToolKind::DropDown, 0},
    {"LMDSpeedButtonProbeMenu", "Press to show menu of probes for cross-probing", "Probes",
     ToolKind::DropDown, 0},
    {"LMDSpeedButtonInstruments2", "Press to show all the available instruments", "Instruments",
     ToolKind::Button, 0},
};

}  // namespace

// The array has internal linkage, so this function is the way in for other source files. The span
// takes its length, 20 rows, from the array type and points at static storage, so callers may keep
// it for the life of the program and must not try to free or change what it shows.
std::span<const ToolButtonRow> SchematicToolButtons() { return kSchematicTools; }

// Picks a table without copying it; the returned span refers to constant static data and stays
// valid. The switch has no default on purpose of use: compilers that check enum switches can then
// report a kind added without a case. A new kind needs a case here and in MenuName, and the main
// form's array of kind menus, which has six entries and is indexed by the kind's integer value,
// has to grow with it.
std::span<const MenuRow> MenuRows(MenuKind kind) {
  switch (kind) {
    // This table's Windows menu consists of a separator alone, since there are no sub-windows to
    // cascade or tile while no document is active.
    case MenuKind::Main: return kMain;
    // The schematic table is the one with a "Common &Parts" menu, and its edit items carry the
    // item names by which shortcuts can be taken away and given back.
    case MenuKind::Schematic: return kSchematic;
    // The graph and table tables each have a "Special functions" menu, which the other kinds lack.
    case MenuKind::Graph: return kGraph;
    case MenuKind::Table: return kTable;
    // The text table, like the main one, has no Simulation menu, so F5, F7 and F8 are not bound by
    // its rows.
    case MenuKind::Text: return kText;
    // Built from the same macros as the text table, yet a separate array, so the two spans differ
    // in length and must not be indexed in parallel.
    case MenuKind::Netlist: return kNetlist;
  }
  // Reached when the argument holds a value outside the six kinds, for example one cast from an
  // integer. The empty span makes a loop over the rows do nothing, and the return keeps control
  // from running off the end of a function that has a result, which would be undefined behaviour.
  return {};
}

// Gives the identifying name that goes with the rows MenuRows returns for the same kind, so both
// switches have to cover the same kinds. The views refer to string literals and therefore outlive
// any caller.
std::string_view MenuName(MenuKind kind) {
  switch (kind) {
    case MenuKind::Main: return "MainMenu";
    // The part after the underscore is not the enumerator's name, so these strings cannot be built
    // from the kind and have to be spelled out. Code that compares them needs the exact spelling,
    // including case.
    case MenuKind::Schematic: return "MainMenu_ZXANALOGFRONTYPE";
    case MenuKind::Graph: return "MainMenu_ZXGRAPHTYPE";
    case MenuKind::Table: return "MainMenu_ZXTABLETYPE";
    // Breaks the pattern of the other names: there is no "MainMenu" prefix, so a test for that
    // prefix finds five of the six kinds and misses this one.
    case MenuKind::Text: return "TextMenu";
    case MenuKind::Netlist: return "MainMenu_NETLISTTYPE";
  }
  // An unlisted value gives an empty view, which no real kind does, so callers can test empty()
  // for it. A default-made view has a null data pointer, so it must not be handed to a function
  // that expects a C string.
  return {};
}

}  // namespace zantrax::shell

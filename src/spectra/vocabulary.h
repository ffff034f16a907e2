// The fixed vocabulary that the spectrum views share with the spectroscopy data they show: stored field
// names, operation names and the entries of choice lists. Their strings and order are what stored data and
// other programs of the family use, so they stay exactly as they are.
#pragma once

#include <array>
#include <string_view>

namespace ventrolo {

/// The shapes of NMR multiplets, "none" first.
inline constexpr std::array<std::string_view, 25> kMultipletNames = {
    "none", "s",  "d", "t",      "q",  "dd",  "ddd", "dt",   "td",   "tt",      "dq",       "qd",        "tq",
    "qt",   "qq", "m", "br. s.", "sc", "spt", "sxt", "quin", "dddd", "m(para)", "m(ortho)", "s(AA'BB')",
};

/// Spin systems named with the multiplets.
inline constexpr std::array<std::string_view, 2> kSpinSystemNames = {
    "AA",
    "XX",
};

/// Axis units: seconds, parts per million, hertz, data points.
inline constexpr std::array<std::string_view, 4> kSpectrumUnitNames = {
    "sec",
    "ppm",
    "Hz",
    "Pts",
};

/// The choices of the interactive modes, each beginning with "Ask".
inline constexpr std::array<std::string_view, 3> kDefineModeChoices = {
    "Ask",
    "Define Multiplet and Integral",
    "Annotate / Set Dark Region",
};

inline constexpr std::array<std::string_view, 4> kPeakModeChoices = {
    "Ask",
    "Pick/Delete Peak",
    "Set Reference",
    "Set Reference to All Project Spectra",
};

inline constexpr std::array<std::string_view, 6> kAssignModeChoices = {
    "Ask", "Edit Multiplet", "Delete Multiplet", "Add New Assignment", "Overwrite Assignment", "Delete Assignment",
};

/// What integrals are normalised to.
inline constexpr std::array<std::string_view, 3> kIntegralNormNames = {
    "Integral",
    "StructProtons",
    "AssumedProtons",
};

/// The names under which the parameters of a spectrum are stored ("Betta" as stored).
inline constexpr std::array<std::string_view, 32> kSpecParamFieldNames = {
    "Style",           "Count",         "SweepWidth",         "FOffset",       "Frequency",
    "AcquisitionTime", "DwellTime",     "Temperature",        "Alpha",         "Betta",
    "Nucleus",         "NucleusStr",    "ExpCount",           "OriginalCount", "Solvent",
    "Comment",         "Date",          "StampDate",          "FullTime",      "PulseSequence",
    "FileName",        "FIDShifting",   "ForceNoFIDShifting", "Origin",        "Owner",
    "ReceiverGain",    "RetentionTime", "SWCyclical",         "DSPCorrectPh0", "DSPCorrectPh1",
    "LsFID",           "SpectrumType",
};

/// The processing and editing operations on spectra, compared with their case; the last entry is empty.
inline constexpr std::array<std::string_view, 90> kProcessingOpNames = {
    "Annotation",
    "BaseLine",
    "CheckDocument",
    "EnterManualMode",
    "FIDShift",
    "FT",
    "Integration",
    "InverseFT",
    "PeakPicking",
    "Phase",
    "PhasebyFile",
    "Reference",
    "AutoReference",
    "RemoveSolvent",
    "ReverseSpectrum",
    "CutOffRegion",
    "SetRegionToConst",
    "Smoothing",
    "WindowFunction",
    "ZeroFilling",
    "Clear",
    "ConvertRegToMult",
    "ConvertDigitalData",
    "BucketIntegration",
    "ExportTable",
    "PeakFittingAuto",
    "SetDarkRegion",
    "BuildMultiplets",
    "Verify",
    "LinearPrediction",
    "FindPeak",
    "GetPeakInfo",
    "FindMultiplet",
    "GetMultipletInfo",
    "GetIntegralInfo",
    "GetSpecData",
    "CalculateRMSNoise",
    "SubtractPeakFunction",
    "SearchSpectrumPeaks",
    "AdaptiveBucketing",
    "GetStructureInfo",
    "ConnectMultiplets",
    "UpdatePredictorDatabase",
    "SumSpectrum",
    "ProjectionSpectrum",
    "AnalyzeAromaticMultiplets",
    "SeriesCopyVisibleSpectra",
    "CompareWithExtractedSpectrum",
    "DetectExtraneousSignals",
    "CopyToNewWindow",
    "CopyToVentro",
    "UpdateCurrentDatabase",
    "SaveDocument",
    "BaseLineManual",
    "EditSpecPoint",
    "AppendPeak",
    "RemovePeak",
    "RemoveIntegral",
    "Bias",
    "ScaleIntegrals",
    "PowerSpectrum",
    "MagnitudeSpectrum",
    "AssignPeak",
    "AssignRegion",
    "Arithmetic",
    "CalcImagPart",
    "EditStructure",
    "RemoveAnnotation",
    "EditAnnotation",
    "RemoveAssign",
    "AssignMultiplet",
    "SetMultiplet",
    "RemoveMultiplet",
    "RenameMultiplet",
    "CouplingConst",
    "RemoveConst",
    "AssignConst",
    "PhasedSpectrum",
    "ResizeRawData",
    "PeakFitting",
    "ChangeSpectrumParameter",
    "RemoveDarkRegion",
    "Calculate",
    "AutoAssign",
    "DirectAssignment",
    "CalculateHeteroNMR",
    "ManualConnectMultiplets",
    "DeleteMultipletConnection",
    "ClearAllMultipletConnections",
    "",
};

/// Averaging methods.
inline constexpr std::array<std::string_view, 5> kAveragingMethodNames = {
    "Default", "AverageExp", "WeightedAverageExp", "Tabular", "Neural Network",
};

/// Where proton counts come from.
inline constexpr std::array<std::string_view, 3> kProtonCountMethodNames = {
    "IntegralValues",
    "ProtonsInStructure",
    "AssumedProtons",
};

/// The header fields of stored data; the I and J names come in pairs, one for each of two axes.
inline constexpr std::array<std::string_view, 19> kHeaderFieldNames = {
    "Style",    "Comment",  "Title",     "Origin",     "Owner",      "RevisionDate", "CreationDate",
    "FileName", "IStyle",   "IAxisName", "JStyle",     "JAxisName",  "MaxValue",     "MinValue",
    "IDocType", "JDocType", "ZAxisName", "IDataAlias", "JDataAlias",
};

/// The sections of user data.
inline constexpr std::array<std::string_view, 6> kUserDataSectionNames = {
    "Unknown", "Spectrum User Data", "Parameters", "User Notes", "Structure User Data", "Record User Data",
};

/// The spectroscopy manager's settings: its key and its macro file.
inline constexpr std::string_view kManagerSettingsName = "LUMETA";
inline constexpr std::string_view kManagerMacroFile = "LMMacro.INI";

}  // namespace ventrolo
